// A class whose dates were written month first, opened under a day-first form: the windows that
// show a stored date (Edit Grades by Title, Class Information) show the day the class meant,
// read in the one order of the class's dates.
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <vector>

#include "mainwindow/frmclassinfo.h"
#include "mainwindow/install.h"
#include "mainwindow/termdate.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "records/frmemarks.h"
#include "records/install.h"
#include "support/dateboxtest.h"
#include "support/localeguard.h"

namespace {

using namespace tw;

class ClassDateWindows : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installmainwindowportals();
        for (const char* n : {"frmEmarks", "frmclassinfo"}) {
            openers.insert(n);
        }
        start();
        // Title 2's date and the term start are in doubt; title 1's and the term end are days
        // and months only month first.
        ClassRec c = twtest::smallclass();
        c.titles[1].itemdate = "9/19/2025";
        c.titles[2].itemdate = "11/7/2025";
        c.termstart = "9/8/2025";
        c.termend = "1/23/2026";
        window = openfile(writeclass("Dates.TLK", c));
    }
    void TearDown() override
    {
        resetuserlocale();
        WindowTest::TearDown();
    }

    Form1* window = nullptr;
};

TEST_F(ClassDateWindows, StoredDatesShowTheDayTheClassMeant)
{
    ASSERT_TRUE(window);
    for (const QLocale& locale : {QLocale(QLocale::Arabic, QLocale::SaudiArabia),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        twtest::LocaleGuard keep(locale);
        QDate shown[3];
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            for (int row : {0, 1}) {
                f->List1->setCurrentRow(row);
                EXPECT_TRUE(f->testdate->isVisible()) << "shown as text: " << f->tempdate->text().toStdString();
                shown[row] = f->testdate->date();
            }
            click(d, "Exitt");
        });
        curindex = 0;
        window->command("mnuEMarksT");
        // The titles as the class window lists them, by their dates' days.
        std::vector<QDate> days = {shown[0], shown[1]};
        std::sort(days.begin(), days.end());
        EXPECT_EQ(days, (std::vector<QDate>{QDate(2025, 9, 19), QDate(2025, 11, 7)}));
        ScriptedModal info([&](QDialog& d) {
            auto* p = qobject_cast<frmclassinfo*>(&d);
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->start->picker()->isVisible());
            EXPECT_EQ(p->start->picker()->date(), QDate(2025, 9, 8));
            EXPECT_EQ(p->end->picker()->date(), QDate(2026, 1, 23));
            p->exit->click();
        });
        window->item("mnuclassinfo")->trigger();
        EXPECT_EQ(info.shown, std::vector<QString>{"frmclassinfo"});
        // Nothing was stored by looking.
        EXPECT_EQ(classes[window->slot()].titles[2].itemdate, "11/7/2025");
        EXPECT_EQ(classes[window->slot()].termstart, "9/8/2025");
    }
}

// A date the teacher types into such a class, in the teacher's own form, is stored as the
// class's dates stand (month first), so that it reads back as the day typed; in a class of the
// teacher's own form it is stored in that form.
TEST_F(ClassDateWindows, ADateTypedIsStoredAsTheClassReadsIt)
{
    ASSERT_TRUE(window);
    const int slot = window->slot();
    struct Case {
        QLocale locale;
        bool monthfirst;  // the class's dates
        const char* keys;  // 5 December 2025 in the teacher's form
        const char* stored;
    };
    const Case cases[] = {
        {QLocale(QLocale::Arabic, QLocale::SaudiArabia), true, "5/12/2025", "12/5/2025"},
        {QLocale(QLocale::German, QLocale::Germany), true, "5.12.2025", "12/5/2025"},
        {QLocale(QLocale::German, QLocale::Germany), false, "5.12.2025", "05.12.2025"},
        {QLocale(QLocale::English, QLocale::UnitedStates), true, "12/5/2025", "12/5/2025"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + (k.monthfirst ? " month first" : " own form"));
        twtest::LocaleGuard keep(k.locale);
        ClassRec& c = classes[slot];
        c.titles[1].itemdate = k.monthfirst ? "9/19/2025" : "19.09.2025";
        c.titles[2].itemdate = k.monthfirst ? "11/7/2025" : "07.11.2025";
        c.termstart = "";
        c.termend = "";
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            f->List1->setCurrentRow(1);
            f->code->setFocus();
            twtest::press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f->testdate) << twtest::focusname();
            twtest::typeinbox(f->testdate, QString::fromLatin1(k.keys), f->mvalue);
            click(d, "Exitt");
        });
        curindex = 0;
        window->command("mnuEMarksT");
        EXPECT_EQ(c.titles[2].itemdate, k.stored);
        EXPECT_EQ(ClassDates(c).date(c.titles[2].itemdate), QDate(2025, 12, 5));
        EXPECT_EQ(ClassDates(c).date(c.titles[1].itemdate), QDate(2025, 9, 19));
    }
}

}  // namespace
