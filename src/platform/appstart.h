// What every run of the program sets up once its application object exists, before any window is
// built. The test programs start the same way, so that their windows behave as the program's.
#pragma once

namespace tw {

// The application's name (its settings and data folders) and the keyboard's rules for every
// window (the option keys, Alt with a letter, Enter on a push button).
void startapplication();

}  // namespace tw
