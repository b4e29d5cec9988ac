// Enter and push buttons, in every window of the application: Enter (or the keypad's Enter) on a
// push button presses that button, as Space does, and no other. Qt presses the window's default
// button instead where the button is not its dialog's "auto default", and nothing at all in a
// window that is no dialog. Enter anywhere else is left to the window (its default button, a
// grid or box that moves on).
// A held Enter does one thing: once a press of it has done anything but type a line break (pressed
// a button, chosen a menu's item or a list's entry, closed a pop-up, opened or shut a window, moved
// the keyboard, turned a grid's Y/N cell), its repeats do nothing, wherever the keyboard goes
// meanwhile, until the key is let go; a new press works as always, also one whose release never
// reached the program. In a text where Enter types a line break, a held Enter types one a repeat;
// in a grid that moves on, its repeats go on as the grid takes them, but press no button.
#pragma once

namespace tw {

// Installs the rule for the whole application: once, when it starts (see startapplication).
void enterpressesbuttons();

// Said by a window whose own Enter did something the rule cannot see (a grid's Y/N cell turned):
// the press being handled has done something, so its repeats do nothing until the key is let go.
void enterdidsomething();

}  // namespace tw
