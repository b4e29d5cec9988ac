// The Printer Margins Portal under the teacher's decimal sign: a margin typed with a decimal
// comma is the margin typed, shown in that sign, and one that is no margin is refused with the
// range message; none is dropped without a word.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "mainwindow/portals.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/updown.h"
#include "reportengine/frmmargins.h"
#include "reportengine/install.h"
#include "reporttest.h"
#include "support/germanlocale.h"
#include "support/localeguard.h"

using namespace tw;

namespace {

class MarginSign : public ::testing::Test {
protected:
    void SetUp() override
    {
        installreportengineportals();
        reporttest::resetprinting();
        margintop = marginleft = marginbottom = marginright = "-500";
    }
    void open(const std::function<void(frmmargins&)>& act)
    {
        ScriptedModal modal([&](QDialog& d) {
            auto* m = qobject_cast<frmmargins*>(&d);
            ASSERT_NE(m, nullptr);
            act(*m);
        });
        openportal("frmmargins");
        ASSERT_EQ(modal.shown, std::vector<QString>{"frmmargins"});
    }
    // Types into the Left box, its old text chosen, and presses OK with the mouse.
    void typeleft(const QString& typed)
    {
        open([&](frmmargins& m) {
            m.left.marg->setFocus();
            m.left.marg->selectAll();
            if (typed.isEmpty()) {
                QTest::keyClick(m.left.marg, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(m.left.marg, typed);
            }
            QTest::mouseClick(m.OKButton, Qt::LeftButton);
            EXPECT_FALSE(m.isVisible());
        });
    }
    // The left margin of the next report run, in twips.
    static double printedleft()
    {
        MeasureTarget page;
        pagesetup(page, false, printer().Width(), printer().Height());
        return -printer().ScaleLeft();
    }
    ScriptedMsgBox boxes;
};

struct Typed {
    const char* typed;
    bool refused;        // the range message, the box put back to half an inch
    const char* stored;  // marginleft afterwards
    double inches;       // the left margin printed
};

// Under de_DE: the decimal comma is read, a full stop too; what is no margin is refused.
const Typed german[] = {
    {"1,2", false, "-1200", 1.2},
    {"1.2", false, "-1200", 1.2},
    {",8", false, "-800", 0.8},
    {"0,25", false, "-250", 0.25},
    {"1,5", false, "-1500", 1.5},
    {"2,5", true, "-500", 0.5},
    {"0,1", true, "-500", 0.5},
    {",", true, "-500", 0.5},
    {"abc", true, "-500", 0.5},
    {"", true, "-500", 0.5},
};

}  // namespace

TEST_F(MarginSign, ADecimalCommaIsReadOrRefusedWithTheMessage)
{
    twtest::GermanLocale de;
    ASSERT_TRUE(de.active());
    for (const Typed& t : german) {
        SCOPED_TRACE(std::string("typed '") + t.typed + "'");
        marginleft = "-500";
        boxes.shown.clear();
        QString shown;
        open([&](frmmargins& m) {
            m.left.marg->setFocus();
            m.left.marg->selectAll();
            if (*t.typed) {
                QTest::keyClicks(m.left.marg, QString::fromLatin1(t.typed));
            } else {
                QTest::keyClick(m.left.marg, Qt::Key_Backspace);
            }
            QTest::mouseClick(m.OKButton, Qt::LeftButton);
            shown = m.left.marg->text();
        });
        ASSERT_EQ(boxes.shown.size(), t.refused ? 1u : 0u);
        if (t.refused) {
            EXPECT_EQ(boxes.shown[0].text, "Margin out of program range - resetting to .5");
            EXPECT_EQ(shown, ",5");
        } else {
            EXPECT_EQ(shown, QString::fromLatin1(t.typed));
        }
        EXPECT_EQ(marginleft, t.stored);
        EXPECT_EQ(printedleft(), std::round(t.inches * 1440));
    }
}

// The same rule in the C locale: a comma is a decimal point there too.
TEST_F(MarginSign, ACommaIsADecimalPointInEveryLocale)
{
    typeleft("1,2");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(marginleft, "-1200");
    EXPECT_EQ(printedleft(), 1728);
}

// The boxes show inches in the teacher's sign: at the opening, after a step of the arrows and
// after a refusal; in bg_BG too, whose decimal sign is a comma.
TEST_F(MarginSign, InchesAreShownInTheTeachersDecimalSign)
{
    struct Case {
        const char* name;
        QLocale locale;
        const char* half;    // .5 as shown
        const char* eight;   // .8
        const char* stepped; // .9 after a step up from .8
    };
    const Case cases[] = {
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), " .5", " .8", " .9"},
        {"de_DE", QLocale(QLocale::German, QLocale::Germany), " ,5", " ,8", " ,9"},
        {"bg_BG", QLocale(QLocale::Bulgarian, QLocale::Bulgaria), " ,5", " ,8", " ,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::LocaleGuard keep(c.locale);
        margintop = marginbottom = marginright = "-500";
        marginleft = "-800";
        open([&](frmmargins& m) {
            EXPECT_EQ(m.top.marg->text(), c.half);
            EXPECT_EQ(m.left.marg->text(), c.eight);
            EXPECT_EQ(m.left.updown->value(), 80);
            QTest::mouseClick(m.left.updown->up, Qt::LeftButton);
            EXPECT_EQ(m.left.marg->text(), c.stepped);
            QTest::mouseClick(m.OKButton, Qt::LeftButton);
        });
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(marginleft, "-900");
        EXPECT_EQ(margintop, "-500");
    }
}
