#include "platform/listbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tw {

namespace {

class TabDelegate : public QStyledItemDelegate {
public:
    explicit TabDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QString text = index.data(Qt::DisplayRole).toString();
        int tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        }
        QRect r = opt.rect.adjusted(3, 0, -3, 0);
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                          : QPalette::Text));
        const QString first = text.left(tab), rest = text.mid(tab + 1);
        int stop = list_->tabpixels();
        int firstwidth = QFontMetrics(opt.font).horizontalAdvance(first);
        // Past the stop the rest follows the first part after a blank's width.
        int x = std::max(stop, firstwidth + QFontMetrics(opt.font).horizontalAdvance(QLatin1Char(' ')));
        p->drawText(QRect(r.left(), r.top(), x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, first);
        p->drawText(QRect(r.left() + x, r.top(), std::max(0, r.width() - x), r.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, rest);
        p->restore();
    }

private:
    ListBox* list_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TabDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ListBox::setTabStop(int dialogunits)
{
    tabstop_ = dialogunits;
    viewport()->update();
}

int ListBox::tabpixels() const
{
    return tabstop_ * QFontMetrics(font()).averageCharWidth() / 4;
}

void ListBox::setListIndex(int index)
{
    setCurrentRow(index);
}

}  // namespace tw
