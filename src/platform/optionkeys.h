// Option buttons and the arrow keys: an arrow that moves the keyboard to another option of the
// same group chooses it, as option buttons do, also in a group where none is chosen yet (Qt
// chooses there only when the option the keyboard leaves was chosen).
#pragma once

namespace tw {

// For every option button of every window of the application, from the first call on.
void arrowschooseoptions();

}  // namespace tw
