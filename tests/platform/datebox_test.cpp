// The date box: Tab and Shift+Tab leave it for the next and previous box; the day, month and
// year are still changed with the arrow keys and by typing.
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/datebox.h"
#include "support/dateboxtest.h"

namespace {

using tw::DateBox;

TEST(DateBox, TabLeavesForTheNextBoxAndTheSectionsStillWork)
{
    QWidget w;
    auto* before = new QLineEdit(&w);
    auto* box = new DateBox(QDate(2026, 12, 7), &w);
    auto* after = new QLineEdit(&w);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* l = new QVBoxLayout(&w);
    l->addWidget(before);
    l->addWidget(box);
    l->addWidget(after);
    EXPECT_TRUE(box->calendarPopup());
    twtest::expecttableaves(box, after, before);

    // What is typed after the Tab lands in the next box.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "P3");
    EXPECT_EQ(after->text(), "P3");
    EXPECT_EQ(box->date(), QDate(2026, 12, 7));

    // Inside the box: Up changes the day the keyboard came in on, typing walks on to the month.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2026, 12, 8));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "0302");
    EXPECT_EQ(box->date(), QDate(2026, 2, 3));
}

}  // namespace
