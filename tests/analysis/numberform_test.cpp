// The statistics portal shows its numbers in the teacher's number form: the lowest passing grade
// and the averages carry the user's decimal sign, the title as typed.
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "analysistest.h"
#include "mainwindow/portals.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "support/localeguard.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

namespace {

using StatsNumberForm = analysistest::StatsTest;

TEST_F(StatsNumberForm, ThePassingGradeAndTheAveragesInTheUsersDecimalSign)
{
    struct Case {
        const char* name;
        QLocale locale;
        const char* lowpass;  // as the class keeps it ("" : 65 % of the maximum)
        const char* pass;     // shown
        const char* mean;     // of 8, 9 and 7.5 out of 10
    } cases[] = {
        {"bg_BG, kept", QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "6.5", "6,5", " 8,17"},
        {"bg_BG, 65 %", QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "", "6,5", " 8,17"},
        {"de_DE, kept", QLocale(QLocale::German, QLocale::Germany), "6.5", "6,5", " 8,17"},
        {"en_US, kept", QLocale(QLocale::English, QLocale::UnitedStates), "6.5", "6.5", " 8.17"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::LocaleGuard guard(k.locale);
        analysistest::TitleSpec t = marks({"8", "9", "7.5"}, 10, k.lowpass);
        t.title = "Unit 2.5 Quiz";
        putclass({t});
        QString pass, mean, title;
        ScriptedModal modal([&](QDialog& d) {
            auto* s = qobject_cast<frmstatistic*>(&d);
            ASSERT_NE(s, nullptr);
            s->lsttitles->setListIndex(0);
            pass = s->lpassv->text();
            mean = s->labelarray[12]->text();
            title = s->labelarray[0]->text();
            s->close();
        });
        openportal("frmstatistic");
        EXPECT_EQ(pass, k.pass);
        EXPECT_EQ(mean, k.mean);
        EXPECT_EQ(title, "Unit 2.5 Quiz");
    }
}

}  // namespace
