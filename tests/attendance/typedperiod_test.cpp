// A summary period entered by hand keeps what the class file holds: the absences are a field of
// five characters, and letters that windows-1252 lacks are refused as they are typed.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "attendance/frmatsum.h"
#include "core/globals.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/fixturewriter.h"
#include "support/typeletters.h"

namespace {

using namespace tw;

TEST(TypedPeriod, HandEntryRefusesWhatTheFileCannotKeep)
{
    ScriptedMsgBox boxes;
    emptytable();
    classes[2] = twtest::makeclass(2, 1, 0, 0, 0);
    classes[2].inuse = 10;
    curclass = 2;
    {
        frmAtsum w(2);
        w.show();
        w.Hand->click();
        twtest::typeletters(w.Title, QStringLiteral(u"Półrocze"));
        QTest::keyClicks(w.code, QStringLiteral("P1"));
        for (int row = 1; row <= 2; ++row) {
            w.Grid1->setFocus();
            w.Grid1->setRow(row);
            w.Grid1->setCol(2);
            QTest::keyClicks(w.Grid1, row == 1 ? QStringLiteral("123456") : QStringLiteral("4"));
            w.Grid1->setCol(3);
            twtest::typeletters(w.Grid1, row == 1 ? QStringLiteral(u"2ż") : QStringLiteral("0"));
        }
        EXPECT_EQ(w.Title->text(), QStringLiteral(u"Pórocze"));  // windows-1252 has "ó"
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "12345");
        ASSERT_EQ(boxes.shown.size(), 3u);
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"ł\"")));
        EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("at most 5 characters")));
        EXPECT_TRUE(boxes.shown[2].text.contains(QStringLiteral(u"\"ż\"")));
        w.another_Click();
    }
    ASSERT_EQ(classes[2].nperiods, 1);
    EXPECT_EQ(classes[2].periods[1].title, "P\xF3rocze");
    EXPECT_EQ(classes[2].students[1].absences[1], "12345");
    EXPECT_EQ(classes[2].students[1].lates[1], "2");
    emptytable();
}

}  // namespace
