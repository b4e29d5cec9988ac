#include "platform/listbox.h"

#include <QSignalBlocker>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tw {

namespace {

constexpr int datarole = Qt::UserRole;

// Draws the entry's text split at its tabs, each run after a tab starting at the next tab stop.
class TabDelegate : public QStyledItemDelegate {
public:
    explicit TabDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        const QRect r = textrect(style, opt, w);
        p->save();
        p->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        p->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                    selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fm(opt.font);
        int x = 0;
        const QStringList parts = text.split(QLatin1Char('\t'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                x = list_->nexttab(x);
            }
            if (x >= r.width()) {
                break;
            }
            p->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += fm.horizontalAdvance(parts[i]);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QFontMetrics fm(opt.font);
        int x = 0;
        const QStringList parts = index.data().toString().split(QLatin1Char('\t'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                x = list_->nexttab(x);
            }
            x += fm.horizontalAdvance(parts[i]);
        }
        // The margins paint() leaves around the text, so that a line as wide as its hint is whole.
        opt.rect = QRect(0, 0, 1000, s.height());
        const QWidget* w = opt.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        s.setWidth(x + opt.rect.width() - textrect(style, opt, w).width());
        return s;
    }

private:
    static QRect textrect(const QStyle* style, const QStyleOptionViewItem& opt, const QWidget* w)
    {
        return style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(2, 0, -2, 0);
    }

    ListBox* list_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TabDelegate(this));
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::Click);
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    // The view makes its first entry current on the way in. A plain list with nothing chosen
    // stays that way, so that the first Down chooses the first entry. Where Space is what
    // chooses (a list of check boxes, a list in which several entries can be chosen, where the
    // arrows only move) that entry stays current, so that Space ticks or chooses it.
    const bool none = !currentIndex().isValid();
    if (!none) {
        QListWidget::focusInEvent(e);
        return;
    }
    {
        // Quietly: no handler may take the view's own choice for the teacher's.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietselection(selectionModel());
        QListWidget::focusInEvent(e);
        if (!selectedItems().isEmpty()) {
            return;
        }
        if (!spacechooses()) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return;
        }
    }
    // Shown where the keys act, as the view shows an entry made current with it told.
    scrollTo(currentIndex());
    viewport()->update();
}

bool ListBox::spacechooses() const
{
    return selectionMode() == MultiSelection || currentIndex().data(Qt::CheckStateRole).isValid();
}

void ListBox::keyboardSearch(const QString& search)
{
    // The view also seeks an entry beginning with the blank Space types: where Space chooses, it
    // would move on to (and choose) another entry that begins with a blank.
    if (search == QLatin1String(" ") && spacechooses()) {
        return;
    }
    QListWidget::keyboardSearch(search);
}

void ListBox::mousePressEvent(QMouseEvent* e)
{
    const QPersistentModelIndex at = indexAt(e->position().toPoint());
    QListWidget::mousePressEvent(e);
    // The entry's check box takes a press on it for itself; the entry becomes the current one
    // all the same, as a press on its text makes it, so that the keys go on from there.
    const Qt::ItemFlags f = at.flags();
    if (at.isValid() && at != currentIndex() && (f & Qt::ItemIsEnabled) && (f & Qt::ItemIsUserCheckable)) {
        setCurrentIndex(at);
    }
}

int ListBox::ListIndex() const
{
    const QList<QListWidgetItem*> s = selectedItems();
    return s.isEmpty() ? -1 : row(s.first());
}

void ListBox::setTabStops(std::vector<int> units)
{
    stops_ = std::move(units);
    viewport()->update();
}

int ListBox::unitpixels(int units) const
{
    return units * fontMetrics().averageCharWidth() / 4;
}

int ListBox::nexttab(int x) const
{
    for (int u : stops_) {
        int px = unitpixels(u);
        if (px > x) {
            return px;
        }
    }
    if (!stops_.empty()) {
        return x + fontMetrics().horizontalAdvance(QLatin1Char(' '));  // past the last stop
    }
    const int step = std::max(1, unitpixels(32));
    return (x / step + 1) * step;
}

int ListBox::wholewidth() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, sizeHintForIndex(model()->index(i, 0)).width());
    }
    return widest + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void ListBox::widentoentries()
{
    setMinimumWidth(std::max(minimumWidth(), wholewidth()));
}

int ListBox::AddItem(const QString& text, int data)
{
    int at = count();
    if (sorted_) {
        at = 0;
        while (at < count() && QString::compare(item(at)->text(), text, Qt::CaseInsensitive) <= 0) {
            ++at;
        }
    }
    auto* it = new QListWidgetItem(text);
    it->setData(datarole, data);
    insertItem(at, it);
    return at;
}

void ListBox::RemoveItem(int index)
{
    delete takeItem(index);
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int ListBox::ItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(datarole).toInt() : 0;
}

void ListBox::setItemData(int index, int data)
{
    if (QListWidgetItem* it = item(index)) {
        it->setData(datarole, data);
    }
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void ListBox::setListIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

}  // namespace tw
