// The program's start, once its application object exists and before its first window, and the
// program's run as main runs it: so that a test can start a run exactly as the program does.
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

namespace tw {

// The application's name and keyboard rules, the report fonts, windows fitted to the screen,
// every portal installed, the program's icon.
void startprogram();

// The openers of every portal, as the start installs them.
void installportals();

// What main runs once its application object exists: the program's start, then the first
// window `first` builds (kept until the run ends), shown and active, then the event loop until
// the last window closes. Returns the loop's exit code.
int runprogram(const std::function<std::unique_ptr<QWidget>()>& first);

// The program's first window: the frame with the class files the command line names.
std::unique_ptr<QWidget> framewindow();

}  // namespace tw
