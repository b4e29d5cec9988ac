// Whether a teacher can use a window at the size it opens with on a screen: the window and its
// frame on the screen, no control cut off by the window or the box it sits in, every caption
// whole, every column of a grid as wide as its texts. A window is fitted onto the screen as the
// program fits it (fitonscreen), shown, and each problem is returned as one line; one the program
// has shown already (a portal at a later stage) must first keep the size the program gave it. A
// window inside another (a class window in the frame) is checked where it is.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/fitwindow.h"
#include "platform/flexgrid.h"

namespace twtest {

// The screens a window must fit.
inline const QRect screens[] = {QRect(0, 0, 1280, 1024), QRect(0, 0, 1024, 768)};

inline std::string describe(const QWidget* w)
{
    std::string s = w->metaObject()->className();
    if (!w->objectName().isEmpty()) {
        s += " " + w->objectName().toStdString();
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        s += " \"" + l->text().left(40).toStdString() + "\"";
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        s += " \"" + b->text().toStdString() + "\"";
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        s += " \"" + g->title().toStdString() + "\"";
    }
    return s;
}

// True for a widget that lives inside another control (a spin box's editor, a scroll area's
// contents, a table's headers): the control it belongs to is checked instead.
inline bool insidecontrol(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p)) {
            return true;
        }
    }
    return false;
}

inline void gridproblems(const tw::FlexGrid* g, std::vector<std::string>& out)
{
    const tw::FlexGridModel& m = g->grid();
    const QFontMetrics fm = g->fontMetrics();
    for (int c = 0; c < m.Cols(); ++c) {
        const int width = g->columnWidth(c);
        if (width <= 0) {
            continue;
        }
        for (int r = 0; r < m.Rows(); ++r) {
            if (m.MergeRow(r)) {
                continue;
            }
            const QString t = m.TextMatrix(r, c);
            if (!t.isEmpty() && fm.horizontalAdvance(t) + 6 > width) {
                out.push_back(describe(g) + ": column " + std::to_string(c) + " (" +
                              std::to_string(width) + " px) cuts \"" + t.toStdString() + "\"");
                break;
            }
        }
    }
}

// A grid that asks for the width of all its columns shows them all.
inline void gridwidthproblems(const tw::FlexGrid* g, std::vector<std::string>& out)
{
    int total = 0;
    for (int c = 0; c < g->grid().Cols(); ++c) {
        total += std::max(0, g->columnWidth(c));
    }
    if (g->minimumWidth() > 0 && g->viewport()->width() + 2 < total) {
        out.push_back(describe(g) + " shows " + std::to_string(g->viewport()->width()) + " of its " +
                      std::to_string(total) + " pixels of columns");
    }
}

inline std::vector<std::string> layoutproblems(QWidget* window, const QRect& screen)
{
    std::vector<std::string> out;
    if (window->isWindow() && window->isVisible()) {
        // Shown already (a portal at its next stage): the program sized it for what it holds
        // now, so it does not grow by itself past where it was placed once its layouts settle.
        const QSize left = window->size();
        tw::settlelayouts(window);
        QApplication::processEvents();
        if (window->size() != left) {
            out.push_back("the window as the program left it (" + std::to_string(left.width()) + "x" +
                          std::to_string(left.height()) + ") grows to " + std::to_string(window->width()) +
                          "x" + std::to_string(window->height()) + " once its layout settles");
        }
    }
    if (window->isWindow()) {
        tw::fitonscreen(window, screen);
    }
    window->show();
    if (window->layout()) {
        window->layout()->activate();
    }
    QApplication::processEvents();
    // A window inside another (a class window in the frame) lies within its parent instead.
    const QRect frame = window->isWindow() ? window->geometry().marginsAdded(tw::framereserve)
                                           : window->geometry();
    const QRect area = window->isWindow() ? screen : window->parentWidget()->rect();
    if (!area.contains(frame)) {
        out.push_back("the window with its frame (" + std::to_string(frame.x()) + "," +
                      std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
                      std::to_string(frame.height()) + ") is not wholly on the screen");
    }
    // The caption, in a bold title font, beside the three buttons of a title bar.
    if (window->isWindow() && window->width() < tw::captionwidth(window)) {
        out.push_back("the window (" + std::to_string(window->width()) + " px) cuts its caption \"" +
                      window->windowTitle().toStdString() + "\"");
    }
    const QSize need = window->minimumSizeHint();
    if (need.isValid() && (window->width() < need.width() || window->height() < need.height())) {
        out.push_back("the window (" + std::to_string(window->width()) + "x" +
                      std::to_string(window->height()) + ") is smaller than its layout needs (" +
                      std::to_string(need.width()) + "x" + std::to_string(need.height()) + ")");
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || insidecontrol(w, window)) {
            continue;
        }
        const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QGroupBox*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QTabBar*>(w) ||
                             qobject_cast<QMenuBar*>(w);
        if (!control || w->width() <= 0 || w->height() <= 0) {
            continue;
        }
        const QRect inwindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(inwindow) ||
            (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))) {
            out.push_back(describe(w) + " is cut off by the window or its box");
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            const bool whole = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height() + 1
                                             : l->sizeHint().width() <= l->width() + 1;
            if (!whole) {
                out.push_back(describe(w) + " is cut (" + std::to_string(l->width()) + "x" +
                              std::to_string(l->height()) + ")");
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            if (b->sizeHint().width() > b->width() + 1 || b->sizeHint().height() > b->height() + 1) {
                out.push_back(describe(w) + " is cut (" + std::to_string(b->width()) + "x" +
                              std::to_string(b->height()) + ", needs " + std::to_string(b->sizeHint().width()) +
                              "x" + std::to_string(b->sizeHint().height()) + ")");
            }
        } else if (auto* gb = qobject_cast<QGroupBox*>(w); gb && !gb->title().isEmpty()) {
            if (gb->fontMetrics().horizontalAdvance(gb->title()) > gb->width()) {
                out.push_back(describe(w) + "'s title is cut");
            }
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                QString text = t->tabText(i);
                text.remove(QLatin1Char('&'));
                if (t->tabRect(i).width() < t->fontMetrics().horizontalAdvance(text) + 8 ||
                    t->tabRect(i).right() > t->width()) {
                    out.push_back(describe(w) + ": tab \"" + text.toStdString() + "\" is cut");
                }
            }
        } else if (auto* g = qobject_cast<tw::FlexGrid*>(w)) {
            gridproblems(g, out);
            gridwidthproblems(g, out);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                if (list->sizeHintForIndex(list->model()->index(i, 0)).width() > list->viewport()->width()) {
                    out.push_back(describe(w) + ": line \"" + list->item(i)->text().toStdString() + "\" is cut");
                    break;
                }
            }
        }
    }
    return out;
}

// The problems as one text, a line each, for a test's message.
inline std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) {
        s += "\n  " + l;
    }
    return s;
}

// Builds the window afresh for each screen, brings it to the state a teacher sees (`ready`) and
// expects it usable there.
inline void expectusable(const std::string& name, const std::function<QWidget*()>& make,
                         const std::function<void(QWidget*)>& ready = {})
{
    for (const QRect& screen : screens) {
        SCOPED_TRACE(name + " at " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        std::unique_ptr<QWidget> w(make());
        if (ready) {
            ready(w.get());
        }
        const auto problems = layoutproblems(w.get(), screen);
        EXPECT_TRUE(problems.empty()) << joined(problems);
        w->hide();
    }
}

}  // namespace twtest
