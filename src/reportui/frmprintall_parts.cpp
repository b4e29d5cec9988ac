/*
 * Small makers for the portal's controls. Each creates a widget under the given parent with a
 * Latin-1 caption and object name, and adds it to the given layout if one is passed. frame gives
 * each group box its own vertical layout, so callers can use layout() at once. relist and
 * chosenplace work on lists whose items carry a key under Qt::UserRole, so a choice follows an
 * entry's identity rather than its row.
 */
#include "reportui/frmprintall_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "platform/textcodec.h"

namespace tw::printparts {

QRadioButton* option(QWidget* parent, QLayout* lay, const char* name, const char* caption)
{
    auto* b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    lay->addWidget(b);
    return b;
}

QCheckBox* check(QWidget* parent, QLayout* lay, const char* name, const char* caption)
{
    auto* b = new QCheckBox(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    lay->addWidget(b);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption)
{
    auto* g = new QGroupBox(QString::fromLatin1(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    // Constructing the layout with g as parent installs it on g; the builders call g->layout()
    // straight away and rely on it being there.
    new QVBoxLayout(g);
    return g;
}

QListWidget* list(QWidget* parent, const char* name, bool multi)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (multi) {
        // Without multi the list keeps Qt's default single selection.
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    return l;
}

QPushButton* button(QWidget* parent, QLayout* lay, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    lay->addWidget(b);
    return b;
}

QString nameof(const StudentRec& s)
{
    // Both names are trimmed and joined as "Last, First".
    return fromclass(trim(s.lastname)) + ", " + fromclass(trim(s.firstname));
}

// Reads the key that relist stored; an item without one gives 0.
qulonglong keyof(const QListWidgetItem* it) { return it->data(Qt::UserRole).toULongLong(); }

void relist(QListWidget* l, const std::vector<Row>& rows)
{
    // A list whose count, keys and texts all match row by row is left alone, so its selection,
    // current item and scroll position stay as they are.
    bool same = l->count() == static_cast<int>(rows.size());
    for (int i = 0; same && i < l->count(); ++i) {
        same = keyof(l->item(i)) == rows[static_cast<std::size_t>(i)].key &&
               l->item(i)->text() == rows[static_cast<std::size_t>(i)].text;
    }
    if (same) {
        return;
    }
    // The selected keys and the current key are recorded before clear() deletes the items.
    std::vector<qulonglong> chosen;
    for (const QListWidgetItem* it : l->selectedItems()) {
        chosen.push_back(keyof(it));
    }
    const bool hascurrent = l->currentItem() != nullptr;
    const qulonglong current = hascurrent ? keyof(l->currentItem()) : 0;
    // Blocking signals keeps the clearing and refilling from reaching the handlers as if the user
    // had changed the selection.
    QSignalBlocker block(l);
    l->clear();
    for (const Row& r : rows) {
        auto* it = new QListWidgetItem(r.text, l);
        it->setData(Qt::UserRole, r.key);
        if (hascurrent && r.key == current) {
            // NoUpdate moves the current item without touching the selection, which the next line
            // sets from the recorded keys.
            l->setCurrentItem(it, QItemSelectionModel::NoUpdate);
        }
        // A row is selected again only if its key was selected before, so a key that is gone
        // simply drops out.
        it->setSelected(std::find(chosen.begin(), chosen.end(), r.key) != chosen.end());
    }
}

Integer chosenplace(const QListWidget* l, const std::function<int(RowKey)>& find)
{
    const QListWidgetItem* it = l->currentItem();
    // The result is 0 when no item is current or the current item is not selected; otherwise find
    // turns the item's key into a place.
    return it && it->isSelected() ? static_cast<Integer>(find(keyof(it))) : Integer(0);
}

}  // namespace tw::printparts
