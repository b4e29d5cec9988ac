// Alt with a key that types a character, in every window of the application: it types nothing.
// Alt+letter is the teacher's way to choose (a button's, a label's or a menu's access key, which
// take it before it comes to the keyboard's widget as a key); one that nothing takes, a greyed
// button's say, is dropped rather than typed into the box or grid that has the keyboard. An
// accent key with Alt is such a key too: it leaves no accent waiting for the next letter, and an
// accent waiting from before goes with it.
// AltGr still types its characters (the window system sends it as a modifier of its own, not as
// Alt), and so does Ctrl+Alt, which some systems send for AltGr. An open menu still takes
// Alt+letter for the item it names.
#pragma once

namespace tw {

// Installs the rule for the whole application: once, when it starts (see startapplication).
void altkeystypenothing();

}  // namespace tw
