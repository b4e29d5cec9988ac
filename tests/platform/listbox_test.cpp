// The list box: sorted insertion with numbers, the selected entry, tab stops in dialog units.
#include <QFocusEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/listbox.h"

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
