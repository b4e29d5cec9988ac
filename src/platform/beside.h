// Windows that stay open beside the classes (modeless portals, the word processor) are kept with
// the program's frame, as its dialogs, so a click on the frame or on a class window never hides
// them behind it.
#pragma once

class QWidget;

namespace tw {

// The program's frame, which those windows are kept with (null: none yet). The frame sets it.
void setbesideframe(QWidget* frame);
QWidget* besideframe();

// Shows a window that stays open, brought forward: a dialog of the frame, which the window system
// keeps above it (a plain window of the frame's would be stacked as any other). Its title bar
// buttons stay as they were. Before the frame exists it shows on its own.
void showbeside(QWidget* w);

}  // namespace tw
