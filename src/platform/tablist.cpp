/*
 * Paints each entry through a delegate: the style draws the item's background and selection with
 * the text taken out, then the text is drawn once more by hand so that its Tab characters stop at
 * tabpixels(). settabstop stores the stop and repaints the viewport, so every entry lines up again
 * with the new stop. The focus and index handlers keep "no entry chosen" (row -1) possible.
 */
#include "platform/tablist.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace tw {

namespace {

class TabDelegate : public QStyledItemDelegate {
public:
    explicit TabDelegate(TabList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // Cleared so the style paints no text; otherwise the text would show twice, once without
        // its tab stops.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        }
        QRect r = opt.rect.adjusted(3, 0, -3, 0);
        QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
        to.setTabStopDistance(list_->tabpixels());
        to.setWrapMode(QTextOption::NoWrap);
        p->save();
        p->setPen(opt.state & QStyle::State_Selected ? opt.palette.color(QPalette::HighlightedText)
                                                     : opt.palette.color(QPalette::Text));
        p->setFont(opt.font);
        p->drawText(r, text, to);
        p->restore();
    }

private:
    TabList* list_;
};

}  // namespace

TabList::TabList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TabDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TabList::settabstop(int dialogunits)
{
    tabstop_ = dialogunits;
    viewport()->update();
}

int TabList::tabpixels() const
{
    const int dlu = tabstop_ > 0 ? tabstop_ : 32;
    const int avg = QFontMetrics(font()).averageCharWidth();
    // With the default of 32 dialog units and an average character width of 7 pixels: 32 * 7 / 4 =
    // 56 pixels. The floor of 1 keeps the stop above zero for a very small font.
    return std::max(1, dlu * avg / 4);
}

void TabList::focusInEvent(QFocusEvent* e)
{
    // Getting the focus chooses nothing: a list with no entry chosen stays so.
    if (currentRow() < 0) {
        // Signals are blocked so that the row the base handler may choose, and its reset to -1,
        // send no change of selection.
        const QSignalBlocker block(this);
        QListWidget::focusInEvent(e);
        setCurrentRow(-1);
        return;
    }
    QListWidget::focusInEvent(e);
}

void TabList::setlistindex(int i)
{
    // Any index out of range, -1 included, leaves no current row and no selection.
    if (i < 0 || i >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(i);
}

}  // namespace tw
