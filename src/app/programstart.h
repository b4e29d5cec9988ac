// The program's start, once its application object exists and before its first window: one
// function, so that a test can start a run exactly as the program does.
#pragma once

namespace tw {

// The application's name and keyboard rules, the report fonts, windows fitted to the screen,
// every portal installed, the program's icon.
void startprogram();

// The openers of every portal, as the start installs them.
void installportals();

}  // namespace tw
