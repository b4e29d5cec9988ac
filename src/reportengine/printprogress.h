// The print options portal's forms as the run needs them, without the window's headers.
#pragma once

namespace tw {

void titleprompt();    // the title prompt, modal: runstate 1 (msgtext set) or 2
void showprogress();   // the progress form, modeless ("PRINTING" with Cancel)
void closeprogress();  // closes the progress form when it is shown

}  // namespace tw
