// Every window opens wholly on the screen: no larger than the screen's free area (less the
// window manager's frame), no smaller than its layout needs, wide enough for its caption where the
// screen has room, centred over the window it belongs to.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include "platform/titlebar.h"

class QWidget;

namespace tw {

// Room the window manager's frame (title bar and borders) takes around a window; reserved before
// the window is shown, when the real frame is not known yet.
inline constexpr QMargins framereserve(8, 32, 8, 8);

// The geometry (without its frame) of a window that would be `wanted` large and needs at least
// `minimum`, on a screen whose free area is `avail`: centred over `over` (or the free area when
// `over` is empty), or at `at` when the window was placed already; its frame inside `avail`.
// `frame` is the room the window manager's frame takes, when it is known.
QRect fitrect(QSize wanted, QSize minimum, const QRect& avail, const QRect& over,
              const QPoint* at = nullptr, const QMargins& frame = framereserve);

// Fits a top-level window that is about to be shown onto the free area `avail` of its screen.
void fitonscreen(QWidget* window, const QRect& avail);
// The same on the screen of the window it belongs to (its parent's, else the active window's).
void fitonscreen(QWidget* window);

// Fits a shown window whose contents changed (the next stage of a portal) anew: the size its
// contents now ask for, centred over `before`, where it stood before the change (showing a
// control lets the window grow at once), wholly on its screen.
void refitonscreen(QWidget* window, const QRect& before);

// Brings the size hints of a window and everything in it up to date at once: a layout passes a
// change in its contents on to the layout around it only at the next trip through the event
// loop, so hints read straight after a change are those of before.
void settlelayouts(QWidget* window);

// From now on every top-level window is fitted onto its screen the first time it is shown (or,
// with false, no longer).
void fitwindowsonscreen(bool on = true);

}  // namespace tw
