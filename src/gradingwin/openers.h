// How the grading windows open one another (the menus reach them by name through install).
#pragma once

#include "core/types.h"

namespace tw {

// What a grading window was opened with, its own from its opening until it closes: the grading
// method it sets up (5: opened from the summary, which it leads back to) and where the summary's
// Continue leads (69: printing the computed averages; anything else: the screen averages). A window
// hands its own on to the window it opens, so that nothing another window, class or the wizard
// sets meanwhile changes what it stores or where it leads.
struct Opened {
    Integer method = -1;  // -1: the window sets up no method
    Integer opcode = 82;
};

// The hand-over globals (`curmethod`, `opcode`) as a menu command has just set them: read by the
// openers the menus reach by name, at that opening only.
Opened handedover();

void openoptions(bool modal, Opened with);   // the grading settings summary
void openroundoff(bool modal, Opened with);  // the rounding portal
// The modeless editors: one window per class; asked for again, the open one comes forward and
// takes `with` as its own.
void openweights(Opened with);               // item weights, modeless
void openpercents(bool modal, Opened with);  // type weights
void openpoints(Opened with);                // points, modeless
void openscrnavg();              // on-screen averages, modeless
void opengradesave();            // save the rounded averages, modal
void openletter();               // letter values, modal

}  // namespace tw
