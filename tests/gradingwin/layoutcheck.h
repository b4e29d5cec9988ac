// Whether a window opened at its own size can be used as it stands: it fits a 1024 x 768 screen,
// its layout has the room it asks for, no button, box or label is squeezed or cut, and every
// grid shows each column with its texts whole.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include "platform/flexgrid.h"

namespace twtest {

// The problems found, one line each (empty when the window is usable).
inline QStringList layoutproblems(QWidget* w)
{
    QStringList out;
    // Pending events are handled and the layout is activated first, so every size read below is
    // the one the window will actually show.
    QApplication::processEvents();
    if (w->layout()) {
        w->layout()->activate();
    }
    const QString where = w->objectName() + ": ";
    // A title bar and a task bar take some 60 pixels of the screen's height.
    if (w->width() > 1024 || w->height() > 768 - 60) {
        // The height limit works out to 708; a window of 1000 x 720 is reported here because 720 >
        // 708.
        out << where + QStringLiteral("window %1 x %2 is larger than a 1024 x 768 screen").arg(w->width()).arg(w->height());
    }
    // The caption, in a bold title font, beside the three buttons of a title bar.
    QFont bold = w->font();
    bold.setBold(true);
    // Adds 100 pixels for the title-bar buttons; a caption 200 pixels wide in bold needs a window
    // at least 300 pixels wide.
    if (w->width() < QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 100) {
        out << where + QStringLiteral("window %1 pixels wide cuts its caption \"%2\"").arg(w->width()).arg(w->windowTitle());
    }
    // Only a window with a layout is compared with its minimumSizeHint.
    if (w->layout() && (w->width() < w->minimumSizeHint().width() || w->height() < w->minimumSizeHint().height())) {
        out << where + QStringLiteral("window %1 x %2 is smaller than its layout needs (%3 x %4)")
                           .arg(w->width()).arg(w->height())
                           .arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height());
    }
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Hidden children, and children that belong to another window such as a child dialog, are
        // skipped.
        if (!c->isVisibleTo(w) || c->window() != w) {
            continue;
        }
        // When a child has no object name, its class name labels the problem line.
        const QString name = where + (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                                 : c->objectName());
        // Buttons without text are skipped; one with text must meet its sizeHint in both width and
        // height.
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->text().isEmpty()) {
            const QSize hint = b->sizeHint();
            if (b->width() < hint.width() || b->height() < hint.height()) {
                out << name + QStringLiteral(" \"%1\" is %2 x %3, its text needs %4 x %5")
                                  .arg(b->text()).arg(b->width()).arg(b->height()).arg(hint.width()).arg(hint.height());
            }
        } else if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            // Labels that are empty or show a pixmap are skipped. A wrapping label must be as tall
            // as its text needs at its current width; any other label needs its full sizeHint
            // width and the height of at least one line.
            if (l->wordWrap()) {
                if (l->height() < l->heightForWidth(l->width())) {
                    out << name + QStringLiteral(" wrapped text is cut (%1 of %2 pixels high)")
                                      .arg(l->height()).arg(l->heightForWidth(l->width()));
                }
            } else if (l->width() < l->sizeHint().width() || l->height() < l->fontMetrics().height()) {
                out << name + QStringLiteral(" \"%1\" is cut (%2 x %3 for %4 x %5)")
                                  .arg(l->text()).arg(l->width()).arg(l->height())
                                  .arg(l->sizeHint().width()).arg(l->fontMetrics().height());
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(c); g && !g->title().isEmpty()) {
            // The frame title needs its text width plus 8 pixels.
            if (g->width() < g->fontMetrics().horizontalAdvance(g->title()) + 8) {
                out << name + QStringLiteral(" frame title \"%1\" is cut").arg(g->title());
            }
        } else if (auto* grid = qobject_cast<tw::FlexGrid*>(c)) {
            const tw::FlexGridModel& m = grid->grid();
            int total = 0;
            for (int col = 0; col < grid->Cols(); ++col) {
                // A negative model width stands for the grid's default column width; pixels()
                // turns the model's unit into screen pixels.
                const int px = grid->pixels(m.ColWidth(col) < 0 ? m.DefaultColWidth() : m.ColWidth(col));
                // Columns of zero width are hidden, so they are neither checked nor counted in the
                // total.
                if (px <= 0) {
                    continue;
                }
                total += px;
                for (int r = 0; r < grid->Rows(); ++r) {
                    // Hidden rows (height 0) and merged rows are not measured.
                    if (m.RowHeight(r) == 0 || m.MergeRow(r)) {
                        continue;
                    }
                    const QString t = grid->TextMatrix(r, col);
                    // A text needs 6 pixels of margin: in a 60-pixel column, text 55 pixels wide
                    // is reported, because 55 + 6 > 60.
                    if (!t.isEmpty() && grid->fontMetrics().horizontalAdvance(t) + 6 > px) {
                        out << name + QStringLiteral(" cell %1,%2 \"%3\" is cut (%4 pixels wide)").arg(r).arg(col).arg(t).arg(px);
                    }
                }
            }
            // The viewport may be up to 2 pixels narrower than the columns' total before it counts
            // as cut off.
            if (grid->viewport()->width() + 2 < total) {
                out << name + QStringLiteral(" shows %1 of its %2 pixels of columns").arg(grid->viewport()->width()).arg(total);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(c)) {
            for (int i = 0; i < list->count(); ++i) {
                // Each line is measured by the view's own size hint for that row and compared with
                // the viewport width.
                const int need = list->sizeHintForIndex(list->model()->index(i, 0)).width();
                if (need > list->viewport()->width()) {
                    out << name + QStringLiteral(" line \"%1\" is cut").arg(list->item(i)->text());
                }
            }
        }
    }
    // An empty list means the window is usable.
    return out;
}

}  // namespace twtest
