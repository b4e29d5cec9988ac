// How the grading windows open one another (the menus reach them by name through install).
#pragma once

namespace tw {

void openoptions(bool modal);    // the grading settings summary
void openroundoff(bool modal);   // the rounding portal
void openweights();              // item weights, modeless
void openpercents(bool modal);   // type weights
void openpoints();               // points, modeless
void openscrnavg();              // on-screen averages, modeless
void opengradesave();            // save the rounded averages, modal
void openletter();               // letter values, modal

}  // namespace tw
