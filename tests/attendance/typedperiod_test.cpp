// A summary period entered by hand keeps what the class file holds: the absences are a field of
// five characters, and letters that windows-1252 lacks are refused as they are typed, as a full
// box refuses a key.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "attendance/frmatsum.h"
#include "core/globals.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"

namespace {

using namespace tw;

// Types a hand-entered summary period into class 2's summary portal and checks that keys the class
// file cannot keep are refused as they are typed. Each refusal shows a hint and no message box: a
// letter outside windows-1252 in the title or in a count, and a sixth digit in a five-character
// absences cell. Another then stores the period, and the title, absences and lates are checked
// after the window is gone.
TEST(TypedPeriod, HandEntryRefusesWhatTheFileCannotKeep)
{
    ScriptedMsgBox boxes;
    emptytable();
    classes[2] = twtest::makeclass(2, 1, 0, 0, 0);
    classes[2].inuse = 10;
    curclass = 2;
    {
        frmAtsum w(2);
        ASSERT_TRUE(twtest::activate(&w));
        w.Hand->click();
        w.Title->setFocus();
        twtest::type(QStringLiteral(u"Pół"));
        EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"ł\" cannot be kept in a class file."));
        twtest::type(QStringLiteral(u"rocze"));
        w.code->setFocus();
        twtest::type(QStringLiteral("P1"));
        QStringList hints;
        for (int row = 1; row <= 2; ++row) {
            w.Grid1->setFocus();
            w.Grid1->setRow(row);
            w.Grid1->setCol(2);
            // Row 2 is filled too, because Another refuses a period with an empty cell.
            twtest::type(row == 1 ? QStringLiteral("123456") : QStringLiteral("4"));
            if (row == 1) {
                // The hint is read right after the sixth digit, which the full cell refused.
                hints << twtest::hint();
            }
            w.Grid1->setCol(3);
            twtest::type(row == 1 ? QStringLiteral(u"2ż") : QStringLiteral("0"));
            if (row == 1) {
                hints << twtest::hint();
            }
        }
        EXPECT_EQ(w.Title->text(), QStringLiteral(u"Pórocze"));  // windows-1252 has "ó"
        EXPECT_EQ(w.code->text(), "P1");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "12345");
        EXPECT_EQ(hints, QStringList({QStringLiteral("This box holds at most 5 characters."),
                                      QStringLiteral(u"The character \"ż\" cannot be kept in a class file.")}));
        EXPECT_TRUE(boxes.shown.empty()) << "a typed key is refused without a note";
        w.another_Click();
    }
    ASSERT_EQ(classes[2].nperiods, 1);
    // The title is stored in the class file's single-byte encoding, so the kept "ó" becomes one
    // byte.
    EXPECT_EQ(classes[2].periods[1].title, "P\xF3rocze");
    EXPECT_EQ(classes[2].students[1].absences[1], "12345");
    EXPECT_EQ(classes[2].students[1].lates[1], "2");
    // Cleared again so that later tests do not find class 2.
    emptytable();
}

}  // namespace
