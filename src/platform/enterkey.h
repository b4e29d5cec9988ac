// Enter and push buttons, in every window of the application: Enter (or the keypad's Enter) on a
// push button presses that button, as Space does, and no other. Qt presses the window's default
// button instead where the button is not its dialog's "auto default", and nothing at all in a
// window that is no dialog. Enter anywhere else is left to the window (its default button, a
// grid or box that moves on).
// A held Enter presses once: once the key has pressed a button (the one with the keyboard, or a
// default button pressed from a box), its repeats press nothing and type nothing, wherever the
// keyboard goes meanwhile (a note or a prompt the press opened, a box, a default button), until
// the key is let go; a new press works as always. Held elsewhere (a grid that moves on), its
// repeats go on as the window takes them, but press no button that has the keyboard.
#pragma once

namespace tw {

// Installs the rule for the whole application: once, when it starts (see startapplication).
void enterpressesbuttons();

}  // namespace tw
