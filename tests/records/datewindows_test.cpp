// The date boxes of the windows that store a date, opened from the class window's menus as the
// program opens them: every way into the box (the one table of support/dateboxtest.h), in en_US,
// de_DE and en_GB, and the date each window then stores.
#include <QLineEdit>
#include <QListWidget>
#include <functional>

#include "mainwindow/frmclassinfo.h"
#include "mainwindow/install.h"
#include "mainwindow/termdate.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "records/frmemarks.h"
#include "records/frmmarks.h"
#include "records/install.h"
#include "support/dateboxtest.h"
#include "support/storedform.h"

namespace {

using namespace tw;
using twtest::DatePlace;
using twtest::DateWay;

std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

// A date typed over the one a box shows. Each is one that went wrong: the month's "0" typed
// after Home, a day-first date typed without its zeros (undo), a day the month shown lacks.
struct DateCase {
    QLocale locale;
    QDate was;
    const char* keys;
    QDate want;
};
const DateCase datecases[] = {
    {QLocale(QLocale::English, QLocale::UnitedStates), QDate(2027, 4, 30), "02/29/2028", QDate(2028, 2, 29)},
    {QLocale(QLocale::German, QLocale::Germany), QDate(2026, 12, 15), "4.5.2028", QDate(2028, 5, 4)},
    {QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2027, 4, 30), "31/12/2026", QDate(2026, 12, 31)},
};

// Types the date into the box at the place the window gives, by one way in.
using TypeIn = std::function<void(const DatePlace&)>;

class DateWindows : public twtest::WindowTest {
protected:
    QWidget elsewhere;  // another program's window, gone to and come back from

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installmainwindowportals();
        for (const char* n : {"frmMarks", "frmEmarks", "frmclassinfo"}) {
            openers.insert(n);
        }
        elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
        frameclass = openclass();
    }
    void TearDown() override
    {
        resetuserlocale();
        WindowTest::TearDown();
    }

    Form1* openclass()
    {
        start();
        // Term dates of no order, so that the title dates typed decide how the class reads.
        ClassRec c = twtest::smallclass();
        c.termstart = c.termend = "";
        return openfile(writeclass("Dates.TLK", c));
    }

    // Every way into the box of the window that `run` opens, over every case: `run` opens the
    // window with the box showing the case's date, calls the TypeIn it is given with the box's
    // place, closes the window as it stores, and gives back the stored text.
    void everyway(Qt::Key shortcut, const std::function<std::string(const DateCase&, const TypeIn&)>& run)
    {
        for (const DateCase& k : datecases) {
            setuserlocale(k.locale);
            const QStringList parts = twtest::dateparts(QString::fromLatin1(k.keys));
            for (const DateWay& way : twtest::dateways({.shortcut = shortcut})) {
                SCOPED_TRACE(way.name + ", " + k.locale.name().toStdString() + " " + k.keys + " over " + iso(k.was));
                QDate want;
                QString form;
                const std::string stored = run(k, [&](const DatePlace& place) {
                    ASSERT_EQ(place.box->date(), k.was);
                    DatePlace p = place;
                    p.shortcut = shortcut;
                    p.elsewhere = &elsewhere;
                    way.enter(p, parts);
                    twtest::typeinbox(p.box, twtest::keysafter(way, parts), p.after);
                    want = twtest::datetyped(p.box, way, k.was, k.want);
                    form = p.box->displayFormat();
                    EXPECT_EQ(iso(p.box->date()), iso(want));
                });
                ASSERT_TRUE(want.isValid()) << "the window's box was never typed into";
                EXPECT_EQ(stored, want.toString(twtest::storedform(classes[frameclass->slot()], form)).toStdString());
            }
        }
    }

    Form1* frameclass = nullptr;
};

TEST_F(DateWindows, EnterGrades)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    everyway(Qt::Key_unknown, [&](const DateCase& k, const TypeIn& typein) {
        const int before = classes[slot].ntitles;
        ScriptedModal enter([&](QDialog& d) {
            auto* f = qobject_cast<frmMarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            QTest::keyClicks(f->Title, "Quiz");
            QTest::keyClicks(f->code, "Q");
            f->testdate->setDate(k.was);
            typein({f->code, f->testdate, f->dropyn});
            for (int r = 1; r <= 3; ++r) {
                f->Grid1->setFocus();
                f->Grid1->setSelection(r, 2, r, 2);
                QTest::keyClicks(f->Grid1, "8");
            }
            click(d, "exit");
        });
        w->command("mnuMarks");
        const ClassRec& c = classes[slot];
        EXPECT_EQ(c.ntitles, before + 1);
        return c.titles[static_cast<std::size_t>(c.ntitles)].itemdate;
    });
}

TEST_F(DateWindows, EditGradesByTitle)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    everyway(Qt::Key_unknown, [&](const DateCase& k, const TypeIn& typein) {
        classes[slot].titles[1].itemdate = k.was.toString(shortdateformat()).toStdString();
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            f->List1->setCurrentRow(0);
            typein({f->code, f->testdate, f->mvalue});
            click(d, "Exitt");
        });
        curindex = 0;
        w->command("mnuEMarksT");
        EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
        return classes[slot].titles[1].itemdate;
    });
}

// A title whose date is shown as text (no date the reader reads): a click into it is a way in,
// the whole date shown selected, so the date typed is the date stored; a 5 typed is no date
// added to the date shown, but refused, and the title keeps its text.
TEST_F(DateWindows, EditGradesByTitleATextClickedIntoTakesTheDateTyped)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const char* keys : {"7/4/2030", "5"}) {
        SCOPED_TRACE(keys);
        classes[slot].titles[1].itemdate = "Fall quiz";
        boxes.shown.clear();
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            f->List1->setCurrentRow(0);
            ASSERT_TRUE(f->tempdate->isVisible());
            f->code->setFocus();
            QTest::mouseClick(f->tempdate, Qt::LeftButton, {}, QPoint(f->tempdate->width() / 4, f->tempdate->height() / 2));
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->testdate) << twtest::focusname();
            EXPECT_EQ(f->testdate->selectedText(), f->testdate->text());
            twtest::typekeys(QString::fromLatin1(keys));
            EXPECT_EQ(f->testdate->text().toStdString(), keys);
            twtest::press(Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (std::string(keys) == "5") {
                EXPECT_EQ(texts(), std::vector<QString>{"There is no such date."});
                EXPECT_EQ(QApplication::focusWidget(), f->testdate) << twtest::focusname();
            }
            click(d, "Exitt");
        });
        curindex = 0;
        w->command("mnuEMarksT");
        EXPECT_EQ(classes[slot].titles[1].itemdate, std::string(keys) == "5" ? "Fall quiz" : "7/4/2030");
    }
}

// In a form whose own text after the date has letters a class file cannot hold (bg_BG's "г."),
// or with a space after each separator (ko_KR), a date typed is stored without a note about a
// letter left out, and the title shows that date again when the window opens once more.
TEST_F(DateWindows, EditGradesByTitleADateInAnyFormIsStoredAndShownAgain)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    struct Case {
        QLocale locale;
        const char* keys;
        const char* stored;
    };
    const Case cases[] = {
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "5.1.2027", "5.01.2027"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "2027.1.5", "2027. 1. 5."},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2027.1.5", "2027. 01. 05."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString());
        setuserlocale(k.locale);
        classes[slot].titles[1].itemdate = "Fall quiz";
        boxes.shown.clear();
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            f->List1->setCurrentRow(0);
            f->code->setFocus();
            twtest::press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f->testdate) << twtest::focusname();
            twtest::typeinbox(f->testdate, QString::fromLatin1(k.keys), f->mvalue);
            QCoreApplication::processEvents();
            EXPECT_EQ(texts(), std::vector<QString>{});
            click(d, "Exitt");
        });
        curindex = 0;
        w->command("mnuEMarksT");
        EXPECT_EQ(classes[slot].titles[1].itemdate, k.stored);
        ScriptedModal again([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            f->List1->setCurrentRow(0);
            EXPECT_TRUE(f->testdate->isVisible()) << "shown as text: " << f->tempdate->text().toStdString();
            EXPECT_EQ(iso(f->testdate->date()), "2027-01-05");
            click(d, "Exitt");
        });
        w->command("mnuEMarksT");
    }
}

// A date the program puts in starts the box afresh, the keyboard in it or not: after Another
// (pressed with the keyboard in the date) undo finds nothing to walk back to for the next title,
// whose date stays the one put in.
TEST_F(DateWindows, AnotherStartsTheDateAfresh)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    struct Case {
        QLocale locale;
        const char* keys;
        QDate first;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "4/5/2028", QDate(2028, 4, 5)},
        {QLocale(QLocale::German, QLocale::Germany), "4.12.2026", QDate(2026, 12, 4)},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "4/5/2028", QDate(2028, 5, 4)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.keys);
        setuserlocale(k.locale);
        const QString form = twtest::storedform(classes[slot], shortdateformat());
        const QString today = QDate::currentDate().toString(shortdateformat());
        const int before = classes[slot].ntitles;
        ScriptedModal enter([&](QDialog& d) {
            auto* f = qobject_cast<frmMarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            for (const bool first : {true, false}) {
                QTest::keyClicks(f->Title, first ? "Quiz" : "Quiz 2");
                QTest::keyClicks(f->code, first ? "Q" : "Q2");
                for (int r = 1; r <= 3; ++r) {
                    f->Grid1->setFocus();
                    f->Grid1->setSelection(r, 2, r, 2);
                    QTest::keyClicks(f->Grid1, "8");
                }
                f->dropyn->setFocus();
                twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                ASSERT_EQ(QApplication::focusWidget(), f->testdate) << twtest::focusname();
                if (first) {
                    twtest::typekeys(QString::fromLatin1(k.keys));
                    twtest::pressaccess(Qt::Key_A);
                    ASSERT_EQ(QApplication::focusWidget(), f->Title) << twtest::focusname();
                    ASSERT_EQ(classes[slot].ntitles, before + 1) << "Another stored no title";
                } else {
                    twtest::press(Qt::Key_Z, Qt::ControlModifier);
                    twtest::press(Qt::Key_Z, Qt::ControlModifier);
                    EXPECT_EQ(f->testdate->text(), today);
                    twtest::press(Qt::Key_Tab);
                    click(d, "exit");
                }
            }
        });
        w->command("mnuMarks");
        const ClassRec& c = classes[slot];
        ASSERT_EQ(c.ntitles, before + 2);
        EXPECT_EQ(c.titles[static_cast<std::size_t>(before + 1)].itemdate, k.first.toString(form).toStdString());
        EXPECT_EQ(c.titles[static_cast<std::size_t>(before + 2)].itemdate,
                  QDate::currentDate().toString(form).toStdString());
    }
}

// Another title chosen in Edit Grades by Title puts its own date in: undo there never brings back
// the date typed for the title before.
TEST_F(DateWindows, AnotherTitleChosenStartsTheDateAfresh)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        SCOPED_TRACE(locale.name().toStdString());
        setuserlocale(locale);
        const std::string rocks = QDate(2025, 9, 19).toString(shortdateformat()).toStdString();
        const std::string weathering = QDate(2025, 9, 26).toString(shortdateformat()).toStdString();
        classes[slot].titles[1].title = "Rocks and Minerals Quiz";
        classes[slot].titles[1].itemdate = rocks;
        classes[slot].titles[2].title = "Weathering Lab";
        classes[slot].titles[2].itemdate = weathering;
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            auto chooseitem = [&](int row) {
                QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, {},
                                  f->List1->visualItemRect(f->List1->item(row)).center());
                QCoreApplication::processEvents();
            };
            chooseitem(0);
            QLineEdit* text = f->testdate;
            ASSERT_TRUE(f->testdate->isVisible());
            ASSERT_EQ(text->text().toStdString(), rocks);
            const int day = shortdateorder() == QLatin1Char('M') ? 1 : 0;
            twtest::clicksection(f->testdate, day);
            twtest::typekeys("26");
            chooseitem(1);
            ASSERT_EQ(text->text().toStdString(), weathering);
            twtest::clicksection(f->testdate, 2);
            twtest::press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(text->text().toStdString(), weathering);
            click(d, "Exitt");
        });
        curindex = 0;
        w->command("mnuEMarksT");
        EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
        EXPECT_EQ(classes[slot].titles[2].itemdate, weathering);
        EXPECT_EQ(classes[slot].titles[1].itemdate, weathering) << "the day typed for the first title";
    }
}

// Both term dates stored, each shown in its picker: the start between the teacher's name and the
// end, the end between the start and Exit.
TEST_F(DateWindows, ClassInformationTermDates)
{
    Form1* w = frameclass;
    ASSERT_TRUE(w);
    const int slot = w->slot();
    for (const bool startdate : {true, false}) {
        SCOPED_TRACE(startdate ? "Term Start Date" : "Term End Date");
        everyway(startdate ? Qt::Key_A : Qt::Key_E, [&](const DateCase& k, const TypeIn& typein) {
            const std::string shown = k.was.toString(shortdateformat()).toStdString();
            classes[slot].termstart = shown;
            classes[slot].termend = shown;
            ScriptedModal info([&](QDialog& d) {
                auto* p = qobject_cast<frmclassinfo*>(&d);
                ASSERT_TRUE(p);
                ASSERT_TRUE(twtest::activate(&d));
                ASSERT_TRUE(p->start->picker()->isVisible() && p->end->picker()->isVisible());
                if (startdate) {
                    typein({p->teacher, p->start->picker(), p->end->picker()});
                } else {
                    typein({p->start->picker(), p->end->picker(), p->exit});
                }
                p->exit->click();
            });
            w->item("mnuclassinfo")->trigger();
            EXPECT_EQ(info.shown, std::vector<QString>{"frmclassinfo"});
            EXPECT_EQ(startdate ? classes[slot].termend : classes[slot].termstart, shown);
            return startdate ? classes[slot].termstart : classes[slot].termend;
        });
    }
}

}  // namespace
