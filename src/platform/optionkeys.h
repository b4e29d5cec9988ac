// Option buttons and the keyboard, in every window of the application:
// - an arrow that moves the keyboard to another option of the same group chooses it, as option
//   buttons do, also in a group where none is chosen yet (Qt chooses there only when the option
//   the keyboard leaves was chosen);
// - Tab and Shift+Tab stop once at every group of options: on its chosen option, or on its first
//   one where none is chosen yet (Qt stops at each option of such a group in turn, and passes by
//   every option inside a group whose own option is chosen, a chosen one too).
#pragma once

namespace tw {

// Installs both rules for the whole application: once, when it starts (see startapplication).
void arrowschooseoptions();

}  // namespace tw
