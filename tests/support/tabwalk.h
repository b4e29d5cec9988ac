// Tab as the teacher presses it: the names of the widgets the keyboard stops at, key by key, and
// the order in which a window's widgets stand as the teacher sees them.
#pragma once

#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "support/keyboard.h"

namespace twtest {

// Presses `key` (Tab or Backtab) `count` times to wherever the keyboard is, and names each stop.
inline std::vector<std::string> tabstops(Qt::Key key, std::size_t count)
{
    std::vector<std::string> went;
    for (std::size_t n = 0; n < count; ++n) {
        press(key);
        went.push_back(focusname());
    }
    return went;
}

// The names of `widgets` in the order they stand in their window: row by row from the top, left
// to right in a row (widgets whose tops lie within half a widget's height share a row).
inline std::vector<std::string> standingorder(std::vector<QWidget*> widgets)
{
    auto at = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); };
    std::sort(widgets.begin(), widgets.end(), [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = at(a), pb = at(b);
        if (std::abs(pa.y() - pb.y()) > std::min(a->height(), b->height()) / 2) {
            return pa.y() < pb.y();
        }
        return pa.x() < pb.x();
    });
    std::vector<std::string> names;
    for (const QWidget* w : widgets) {
        names.push_back(w->objectName().toStdString());
    }
    return names;
}

}  // namespace twtest
