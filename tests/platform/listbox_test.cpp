// The list box: sorted insertion with numbers, the selected entry, tab stops in dialog units,
// the entry where the keys go on in a list with check boxes.
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/listbox.h"
#include "support/checkbox.h"
#include "support/keyboard.h"

namespace {

using tw::ListBox;

TEST(ListBox, SortedListsInsertAtTheEntrysPlaceWithItsNumber)
{
    ListBox l;
    l.setSorted(true);
    const std::pair<const char*, int> entries[] = {{"cole", 3}, {"Baker", 1}, {"adams", 2}, {"Baker", 4}};
    for (const auto& [text, n] : entries) {
        l.AddItem(QString::fromLatin1(text), n);
    }
    ASSERT_EQ(l.ListCount(), 4);
    const char* order[] = {"adams", "Baker", "Baker", "cole"};
    const int numbers[] = {2, 1, 4, 3};  // equal texts keep the order they came in
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.List(i).toStdString(), order[i]);
        EXPECT_EQ(l.ItemData(i), numbers[i]);
    }
    l.RemoveItem(1);
    EXPECT_EQ(l.ItemData(1), 4);

    ListBox plain;
    plain.AddItem("b");
    plain.AddItem("a");
    EXPECT_EQ(plain.List(1), "a");
}

TEST(ListBox, ClickFollowsTheSelectionNotTheFocus)
{
    ListBox l;
    for (const char* t : {"a", "b", "c"}) {
        l.AddItem(QString::fromLatin1(t));
    }
    l.show();
    QSignalSpy clicks(&l, &ListBox::Click);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&l, &in);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_FALSE(l.currentIndex().isValid());
    EXPECT_EQ(clicks.count(), 0);
    l.setListIndex(2);
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    l.setListIndex(-1);
    EXPECT_EQ(l.ListIndex(), -1);
}

// A click on an entry's check box makes that entry the current one, as a click on its text
// does, so that Down and Space go on from the entry clicked; whatever was current before, and
// whether the list had the keyboard or not. The keyboard coming to a list with nothing current,
// by Tab or Shift+Tab, makes the first entry current without choosing it: Space ticks it.
TEST(ListBox, AClickedBoxIsWhereTheKeysGoOn)
{
    struct Case {
        const char* what;
        std::function<void(ListBox&)> before;  // the list has the keyboard or not, an entry current or none
        std::function<void(ListBox&)> act;
        const char* ticked;  // entry by entry, "x" ticked
        int current;
        int chosen;  // the selected entry (-1 none): keys on a box choose no entry
    } cases[] = {
        {"the list without the keyboard, nothing current", [](ListBox&) {},
         [](ListBox& l) {
             twtest::clickbox(&l, l.model()->index(0, 0));
             twtest::press(Qt::Key_Down);
             twtest::press(Qt::Key_Space);
         },
         "xx..", 1, 1},
        {"another entry current", [](ListBox& l) { l.setFocus(Qt::TabFocusReason); l.setListIndex(3); },
         [](ListBox& l) {
             twtest::clickbox(&l, l.model()->index(1, 0));
             twtest::press(Qt::Key_Down);
             twtest::press(Qt::Key_Space);
         },
         ".xx.", 2, 2},
        {"a box clicked, then another, then Space", [](ListBox&) {},
         [](ListBox& l) {
             twtest::clickbox(&l, l.model()->index(2, 0));
             twtest::clickbox(&l, l.model()->index(0, 0));
             twtest::press(Qt::Key_Space);
         },
         "..x.", 0, 0},
        {"Tab into the list, Space, Down, Space", [](ListBox&) { twtest::press(Qt::Key_Tab); },
         [](ListBox&) {
             twtest::press(Qt::Key_Space);
             twtest::press(Qt::Key_Down);
             twtest::press(Qt::Key_Space);
         },
         "xx..", 1, 1},
        {"Shift+Tab into the list, Space", [](ListBox& l) { l.setFocus(Qt::BacktabFocusReason); },
         [](ListBox&) { twtest::press(Qt::Key_Space); },
         "x...", 0, -1},
        {"Tab into the list with an entry current", [](ListBox& l) {
             l.setCurrentRow(2, QItemSelectionModel::NoUpdate);
             twtest::press(Qt::Key_Tab);
         },
         [](ListBox&) { twtest::press(Qt::Key_Space); },
         "..x.", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* other = new QLineEdit(&window);
        other->setObjectName("other");
        auto* l = new ListBox(&window);
        l->setObjectName("list");
        auto* lay = new QVBoxLayout(&window);
        lay->addWidget(other);
        lay->addWidget(l);
        for (const char* t : {"A.TLK", "B.TLK", "C.TLK", "D.TLK"}) {
            QListWidgetItem* it = l->item(l->AddItem(QString::fromLatin1(t)));
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
        ASSERT_TRUE(twtest::activate(&window));
        other->setFocus();
        c.before(*l);
        c.act(*l);
        std::string ticked;
        for (int i = 0; i < l->ListCount(); ++i) {
            ticked += l->item(i)->checkState() == Qt::Checked ? 'x' : '.';
        }
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(l->currentRow(), c.current);
        EXPECT_EQ(l->ListIndex(), c.chosen);
        EXPECT_EQ(twtest::focusname(), "list");
    }
}

// A list of check boxes scrolled past its first entry: the keyboard coming in by Tab brings that
// entry into view, where Space ticks it.
TEST(ListBox, TheEntrySpaceTicksIsInView)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* l = new ListBox(&window);
    l->setFixedHeight(80);
    auto* lay = new QVBoxLayout(&window);
    lay->addWidget(other);
    lay->addWidget(l);
    for (int i = 1; i <= 40; ++i) {
        QListWidgetItem* it = l->item(l->AddItem(QStringLiteral("CLASS%1.TLK").arg(i)));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    ASSERT_TRUE(twtest::activate(&window));
    other->setFocus();
    l->scrollToBottom();
    ASSERT_FALSE(l->viewport()->rect().intersects(l->visualItemRect(l->item(0))));
    twtest::press(Qt::Key_Tab);
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(l->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(l->viewport()->rect().contains(l->visualItemRect(l->item(0))));
}

TEST(ListBox, TabStopsInDialogUnits)
{
    ListBox l;
    const int quarter = l.fontMetrics().averageCharWidth();
    l.setTabStops({100});
    EXPECT_EQ(l.unitpixels(100), 100 * quarter / 4);
    EXPECT_EQ(l.nexttab(0), l.unitpixels(100));
    EXPECT_GT(l.nexttab(l.unitpixels(100)), l.unitpixels(100));  // past the last stop: a blank on
    l.setTabStops({});
    EXPECT_EQ(l.nexttab(1), l.unitpixels(32));
    EXPECT_EQ(l.nexttab(l.unitpixels(32)), 2 * l.unitpixels(32));
}

}  // namespace
