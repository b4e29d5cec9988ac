// Windows that stay open beside the classes (modeless portals, the word processor, the seating
// chart, the student picker) are kept with the program's frame, as its dialogs, so a click on the
// frame or on a class window never hides them behind it; and, kept above it, they leave the
// frame's menus uncovered, so every class window stays within reach through them.
#pragma once

#include <QRect>

class QWidget;

namespace tw {

// The program's frame, which those windows are kept with (null: none yet). The frame sets it.
void setbesideframe(QWidget* frame);
QWidget* besideframe();

// Shows a window that stays open, brought forward: a dialog of `owner` (the frame when none is
// given), which the window system keeps above it (a plain window of the frame's would be stacked
// as any other). Its title bar buttons stay as they were. At its first showing it is placed below
// the frame's menus, sized down to the screen's room there when it is too tall. Before the frame
// exists it shows on its own.
void showbeside(QWidget* w, QWidget* owner = nullptr);

// Where a window standing at `at` (its own area, without the window manager's frame) goes beside
// a frame whose menus end at `menusbottom` (a screen's y), on a screen whose free area is `avail`:
// where it stands when that leaves the menus uncovered, else just below them; no taller than the
// room below the menus (but never below `minimum`), wholly on the screen where it fits.
QRect besiderect(const QRect& at, QSize minimum, int menusbottom, const QRect& avail);

}  // namespace tw
