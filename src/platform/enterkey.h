// Enter and push buttons, in every window of the application: Enter (or the keypad's Enter) on a
// push button presses that button, as Space does, and no other. Qt presses the window's default
// button instead where the button is not its dialog's "auto default", and nothing at all in a
// window that is no dialog. A held Enter presses once: the keyboard's repeats are dropped while a
// push button has the keyboard. Enter anywhere else is left to the window (its default button, a
// grid or box that moves on).
#pragma once

namespace tw {

// Installs the rule for the whole application: once, when it starts (see startapplication).
void enterpressesbuttons();

}  // namespace tw
