// The date box, a text box whose text is read as a date when it is left: Tab and Shift+Tab
// leave it for the next and previous box; the arrow keys step the part the cursor stands in; a
// separator typed at a separator steps over it; a year typed with one or two digits is 1930 to
// 2029, a day and a month alone are of the year held, and only years 100 to 9999 are dates.
#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "platform/datebox.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "support/idle.h"
#include "support/dateboxtest.h"

namespace {

using tw::DateBox;

std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale de(QLocale::German, QLocale::Germany);
const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
const QLocale ja(QLocale::Japanese, QLocale::Japan);
const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
const QLocale sv(QLocale::Swedish, QLocale::Sweden);
const QLocale bg(QLocale::Bulgarian, QLocale::Bulgaria);
const QLocale ar(QLocale::Arabic, QLocale::SaudiArabia);

class DateBoxTyping : public testing::Test {
protected:
    void TearDown() override { tw::resetuserlocale(); }
};

TEST_F(DateBoxTyping, TabLeavesForTheNextBoxAndTheArrowsStillStep)
{
    tw::setuserlocale(gb);
    QWidget w;
    auto* before = new QLineEdit(&w);
    auto* box = new DateBox(QDate(2026, 12, 7), &w);
    auto* after = new QLineEdit(&w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(before);
    l->addWidget(box);
    l->addWidget(after);
    twtest::expecttableaves(box, after, before);

    // What is typed after the Tab lands in the next box.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "P3");
    EXPECT_EQ(after->text(), "P3");
    EXPECT_EQ(box->date(), QDate(2026, 12, 7));

    // Inside the box: Up steps the part the cursor stands in (the whole text selected by Tab
    // leaves the cursor at the end, in the year), and the date is read on leaving.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), "07/12/2027");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), "08/12/2027");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->date(), QDate(2027, 12, 8));
}

// A date typed key by key after Tab, in the user's own short form or any of the separators, six or
// eight digits alone, with a short year or without its zeros, is the text, read as that date when
// Tab leaves; the keyboard stays in the box while it is typed.
TEST_F(DateBoxTyping, ADateTypedInTheUsersFormFillsTheBox)
{
    struct Case {
        QLocale locale;
        const char* keys;
        QDate want;
    };
    const Case cases[] = {
        {us, "9/1/2026", QDate(2026, 9, 1)},
        {us, "12/25/2026", QDate(2026, 12, 25)},
        {us, "09/01/2026", QDate(2026, 9, 1)},
        {de, "01.02.2030", QDate(2030, 2, 1)},
        {de, "1.2.2030", QDate(2030, 2, 1)},
        {de, "3-4-2028", QDate(2028, 4, 3)},  // any of the separators a date text may have
        {gb, "31/12/2026", QDate(2026, 12, 31)},
        {gb, "31122026", QDate(2026, 12, 31)},  // six or eight digits alone
        {us, "070429", QDate(2029, 7, 4)},
        {ja, "20300704", QDate(2030, 7, 4)},
        {ja, "2026/9/1", QDate(2026, 9, 1)},
        // A short year: 1930 to 2029, as stored texts are read.
        {us, "1/5/27", QDate(2027, 1, 5)},
        {us, "1/5/30", QDate(1930, 1, 5)},
        {de, "01.02.30", QDate(1930, 2, 1)},
        {de, "15.12.29", QDate(2029, 12, 15)},
        {de, "1.2.5", QDate(2005, 2, 1)},
        {gb, "01/02/30", QDate(1930, 2, 1)},
        {gb, "1/2/27", QDate(2027, 2, 1)},
        // Every one- or two-digit year, a zero typed first too.
        {gb, "3/3/00", QDate(2000, 3, 3)},
        {gb, "5/9/00", QDate(2000, 9, 5)},
        {gb, "31/1/0", QDate(2000, 1, 31)},
        {us, "2/4/05", QDate(2005, 2, 4)},
        {us, "2/4/11", QDate(2011, 2, 4)},
        {us, "2/4/13", QDate(2013, 2, 4)},
        {us, "2/4/16", QDate(2016, 2, 4)},
        {us, "10/7/13", QDate(2013, 10, 7)},
        {us, "2/4/19", QDate(2019, 2, 4)},
        {us, "2/4/5", QDate(2005, 2, 4)},
        {de, "2.4.09", QDate(2009, 4, 2)},
        {de, "2.4.99", QDate(1999, 4, 2)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.keys);
        tw::setuserlocale(k.locale);
        tw::ScriptedMsgBox notes;
        QWidget w;
        auto* before = new QLineEdit(&w);
        auto* box = new DateBox(QDate(2026, 7, 15), &w);
        auto* after = new QLineEdit(&w);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(before);
        l->addWidget(box);
        l->addWidget(after);
        EXPECT_EQ(box->displayFormat(), tw::shortdateformat());
        twtest::typedate(before, box, QString::fromLatin1(k.keys), after);
        EXPECT_EQ(box->date(), k.want);
        EXPECT_EQ(box->text(), k.want.toString(tw::shortdateformat()));
        EXPECT_EQ(after->text(), "");
        EXPECT_TRUE(notes.shown.empty());
    }
}

// A short year is taken before Enter presses the window's default button or a shortcut acts,
// which read the date while the keyboard is still in the box.
TEST_F(DateBoxTyping, AShortYearIsTakenBeforeEnterOrAShortcutReadsTheDate)
{
    tw::setuserlocale(de);
    QDialog d;
    auto* box = new DateBox(QDate(2026, 7, 15), &d);
    auto* ok = new QPushButton(QStringLiteral("OK"), &d);
    auto* take = new QPushButton(QStringLiteral("&Take"), &d);
    ok->setDefault(true);
    take->setAutoDefault(false);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(box);
    l->addWidget(ok);
    l->addWidget(take);
    QDate seen;
    QObject::connect(ok, &QPushButton::clicked, &d, [&] { seen = box->date(); });
    QObject::connect(take, &QPushButton::clicked, &d, [&] { seen = box->date(); });
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

    // Typed in afresh, then Enter or the button's Alt+T; an accelerator clicks its button after
    // the pressed look has shown.
    auto typethen = [&](const char* keys, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        ok->setFocus();
        box->setFocus(Qt::TabFocusReason);
        for (const char* k = keys; *k; ++k) {
            twtest::typekeys(QString(QLatin1Char(*k)));
        }
        seen = QDate();
        twtest::press(key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.isValid(); }, 2000));
        EXPECT_EQ(QApplication::focusWidget(), box);
        return seen;
    };
    EXPECT_EQ(typethen("01.02.30", Qt::Key_Return, Qt::NoModifier), QDate(1930, 2, 1));
    EXPECT_EQ(box->date(), QDate(1930, 2, 1));
    EXPECT_EQ(typethen("03.04.27", Qt::Key_T, Qt::AltModifier), QDate(2027, 4, 3));
    // A four-digit year: the text read whole, not its first two digits.
    EXPECT_EQ(typethen("05.06.2031", Qt::Key_T, Qt::AltModifier), QDate(2031, 6, 5));
}

// Keys typed into a box that shows `was`, and the date they make.
struct TypedOver {
    QLocale locale;
    QDate was;
    const char* keys;
    QDate want;
};

// A box between two others, with a label whose Alt+D takes the keyboard into it.
struct DateWindow {
    QWidget w;
    QLineEdit* before = new QLineEdit(&w);
    QLabel* label = new QLabel(QStringLiteral("&Date"), &w);
    DateBox* box;
    QLineEdit* after = new QLineEdit(&w);
    QWidget elsewhere;  // another window the teacher goes to and comes back from

    explicit DateWindow(const QDate& date) : box(new DateBox(date, &w))
    {
        label->setBuddy(box);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(before);
        l->addWidget(label);
        l->addWidget(box);
        l->addWidget(after);
        before->setObjectName("before");
        box->setObjectName("box");
        after->setObjectName("after");
    }
};

// However the keyboard comes into a date box, what is typed key by key goes where it shows: a
// whole date after Tab, Shift+Tab back from the next box, the label's Alt+D, the program's own
// setFocus, a click on the first part, Home or the whole text selected (Ctrl+A), and after a date
// typed and walked back with undo; the part clicked, and the parts after it, after a click on a
// part; and the window left and come back to goes on where the box was, also half a date typed.
TEST_F(DateBoxTyping, WhatIsTypedGoesWhereTheWayInPutTheKeyboard)
{
    const TypedOver cases[] = {
        {us, QDate(2027, 4, 30), "9/1/2026", QDate(2026, 9, 1)},
        {us, QDate(2027, 4, 30), "12/25/27", QDate(2027, 12, 25)},
        {us, QDate(2026, 12, 15), "12/15/2025", QDate(2025, 12, 15)},
        {us, QDate(2027, 4, 30), "4/15/2027", QDate(2027, 4, 15)},
        // A 0 or 1 typed first is the month's own, not a digit put in front of the month shown.
        {us, QDate(2027, 4, 30), "02/29/2028", QDate(2028, 2, 29)},
        {us, QDate(2027, 2, 28), "1/15/2027", QDate(2027, 1, 15)},
        {us, QDate(2027, 4, 30), "09/01/2026", QDate(2026, 9, 1)},
        {de, QDate(2035, 12, 15), "1.2.30", QDate(1930, 2, 1)},
        {de, QDate(2035, 12, 15), "01.02.30", QDate(1930, 2, 1)},
        {de, QDate(2035, 12, 15), "3.4.2028", QDate(2028, 4, 3)},
        {de, QDate(2026, 12, 15), "15.12.2027", QDate(2027, 12, 15)},
        {de, QDate(2026, 12, 15), "4.5.2028", QDate(2028, 5, 4)},
        {gb, QDate(2027, 4, 30), "31/12/2026", QDate(2026, 12, 31)},
        {gb, QDate(2027, 4, 30), "1/2/27", QDate(2027, 2, 1)},
        {gb, QDate(2026, 12, 15), "4/5/2028", QDate(2028, 5, 4)},
        {ja, QDate(2027, 4, 30), "2028/2/29", QDate(2028, 2, 29)},
    };
    for (const TypedOver& k : cases) {
        tw::setuserlocale(k.locale);
        const QStringList parts = twtest::dateparts(QString::fromLatin1(k.keys));
        for (const twtest::DateWay& way : twtest::dateways({.shortcut = Qt::Key_D})) {
            SCOPED_TRACE(way.name + ", " + k.locale.name().toStdString() + " " + k.keys + " over " + iso(k.was));
            DateWindow d(k.was);
            ASSERT_TRUE(twtest::activate(&d.w));
            way.enter({d.before, d.box, d.after, Qt::Key_D, &d.elsewhere}, parts);
            twtest::typeinbox(d.box, twtest::keysafter(way, parts), d.after);
            EXPECT_EQ(iso(d.box->date()), iso(twtest::datetyped(d.box, way, k.was, k.want)));
            EXPECT_EQ(d.after->text(), "");
        }
    }
}

// A box with a range takes a date typed in any order of its parts (September over June 2005,
// before the year 2004); leaving it with a date outside the range, or with no date at all, is
// refused with a note that names the range: the box goes back to the date it held and keeps the
// keyboard, so the next keys go on into it.
TEST_F(DateBoxTyping, ADateOutsideTheRangeIsRefusedWithANote)
{
    tw::setuserlocale(us);
    struct Case {
        const char* keys;
        QDate want;
        const char* note;  // none: the date stands
    };
    const Case cases[] = {
        {"9/10/2004", QDate(2004, 9, 10), nullptr},
        {"12/24/04", QDate(2004, 12, 24), nullptr},
        {"7/4/2006", QDate(2005, 6, 30), "The date must lie between 9/1/2004 and 6/30/2005."},
        {"8/31/2004", QDate(2005, 6, 30), "The date must lie between 9/1/2004 and 6/30/2005."},
        {"6/1/31", QDate(2005, 6, 30), "The date must lie between 9/1/2004 and 6/30/2005."},  // 1931
        {"0/10/2004", QDate(2005, 6, 30), "There is no such date."},
        {"9/0/2004", QDate(2005, 6, 30), "There is no such date."},
        {"9/10/0000", QDate(2005, 6, 30), "There is no such date."},
        {"9/10/200", QDate(2005, 6, 30), "There is no such date."},
        // A day and a month alone are of the year held, 2005.
        {"5/6", QDate(2005, 5, 6), nullptr},
        {"10/5", QDate(2005, 6, 30), "The date must lie between 9/1/2004 and 6/30/2005."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        tw::ScriptedMsgBox notes;
        QWidget w;
        auto* before = new QLineEdit(&w);
        auto* box = new DateBox(&w);
        auto* after = new QLineEdit(&w);
        box->setrange(QDate(2004, 9, 1), QDate(2005, 6, 30));
        box->setDate(QDate(2005, 6, 30));
        auto* l = new QVBoxLayout(&w);
        l->addWidget(before);
        l->addWidget(box);
        l->addWidget(after);
        ASSERT_TRUE(twtest::activate(&w));
        before->setFocus();
        twtest::press(Qt::Key_Tab);
        twtest::typekeys(QString::fromLatin1(k.keys));
        twtest::press(Qt::Key_Tab);
        EXPECT_EQ(iso(box->date()), iso(k.want));
        EXPECT_EQ(box->minimumDate(), QDate(2004, 9, 1));
        EXPECT_EQ(box->maximumDate(), QDate(2005, 6, 30));
        if (k.note) {
            ASSERT_EQ(notes.shown.size(), 1u);
            EXPECT_EQ(notes.shown[0].text.toStdString(), k.note);
            EXPECT_EQ(QApplication::focusWidget(), box) << twtest::focusname();
            EXPECT_EQ(static_cast<QLineEdit*>(box)->text().toStdString(), "6/30/2005");
            // No step leads back to the date refused; what is typed next begins a whole date.
            twtest::press(QKeySequence::Undo);
            EXPECT_EQ(iso(box->date()), "2005-06-30");
            EXPECT_EQ(static_cast<QLineEdit*>(box)->text().toStdString(), "6/30/2005");
            twtest::typekeys("10/5/2004");
            twtest::press(Qt::Key_Tab);
            EXPECT_EQ(iso(box->date()), "2004-10-05");
            EXPECT_EQ(QApplication::focusWidget(), after) << twtest::focusname();
        } else {
            EXPECT_TRUE(notes.shown.empty()) << notes.shown[0].text.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), after) << twtest::focusname();
        }
        EXPECT_EQ(after->text(), "");
        // The arrows step within the range.
        box->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) {
            twtest::press(Qt::Key_Up);
        }
        EXPECT_LE(box->date(), QDate(2005, 6, 30));
    }
}

// A day the month shown has not is the day typed, the whole text read on leaving; a date that
// does not exist ends at its month's last day; a text that is no date (a part alone, seven
// digits, a day or month that does not exist, a three-digit year) is refused with a note and the
// box keeps the date it held.
TEST_F(DateBoxTyping, TheWholeTextIsReadOnLeaving)
{
    struct Case {
        QLocale locale;
        QDate was;
        const char* keys;
        QDate want;  // the date held after: `was` when refused
        const char* note;
    };
    const char* nodate = "There is no such date.";
    const Case cases[] = {
        {gb, QDate(2027, 4, 30), "31/12/2026", QDate(2026, 12, 31), nullptr},
        {gb, QDate(2027, 4, 30), "31122026", QDate(2026, 12, 31), nullptr},
        {de, QDate(2027, 4, 30), "31.1.2026", QDate(2026, 1, 31), nullptr},
        {de, QDate(2035, 12, 15), "29.02.28", QDate(2028, 2, 29), nullptr},
        {de, QDate(2027, 2, 15), "300327", QDate(2027, 3, 30), nullptr},
        {de, QDate(2027, 2, 15), "3-5-2027", QDate(2027, 5, 3), nullptr},
        {de, QDate(2027, 2, 15), "3 5 2027", QDate(2027, 5, 3), nullptr},
        {us, QDate(2027, 4, 30), "02/29/2028", QDate(2028, 2, 29), nullptr},
        {ja, QDate(2027, 4, 30), "2028/2/29", QDate(2028, 2, 29), nullptr},
        {gb, QDate(2026, 7, 15), "31/04/2027", QDate(2027, 4, 30), nullptr},
        {us, QDate(2026, 7, 15), "2/29/2027", QDate(2027, 2, 28), nullptr},
        // A blank after each separator, and a separator after the year.
        {de, QDate(2027, 4, 30), "4. 7. 2026", QDate(2026, 7, 4), nullptr},
        {de, QDate(2027, 4, 30), "4.7.2026.", QDate(2026, 7, 4), nullptr},
        {us, QDate(2027, 4, 30), "7/4/2026/", QDate(2026, 7, 4), nullptr},
        {us, QDate(2027, 4, 30), "7/4/2026//", QDate(2027, 4, 30), nodate},
        {us, QDate(2027, 4, 30), "7/4/2026 x", QDate(2027, 4, 30), nodate},
        // A day and a month alone: the year of the date held.
        {us, QDate(2026, 12, 16), "7/4", QDate(2026, 7, 4), nullptr},
        {de, QDate(2026, 12, 16), "4.7.", QDate(2026, 7, 4), nullptr},
        {de, QDate(2026, 12, 16), "4.7", QDate(2026, 7, 4), nullptr},
        {gb, QDate(2028, 12, 16), "31/2", QDate(2028, 2, 29), nullptr},
        {ja, QDate(2026, 12, 16), "7/4", QDate(2026, 7, 4), nullptr},
        {us, QDate(100, 1, 1), "7/4", QDate(100, 7, 4), nullptr},
        {de, QDate(999, 12, 16), "4.7.", QDate(999, 7, 4), nullptr},
        {us, QDate(2026, 12, 16), "7/", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "7/4//", QDate(2026, 12, 16), nodate},
        // Only the years the program's own date reader reads back.
        {us, QDate(2026, 12, 16), "1/1/0050", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "1/1/0099", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "1/1/0100", QDate(100, 1, 1), nullptr},
        {us, QDate(2026, 12, 16), "12/31/9999", QDate(9999, 12, 31), nullptr},
        {de, QDate(2027, 2, 15), "3052027", QDate(2027, 2, 15), nodate},
        {us, QDate(2027, 1, 31), "4", QDate(2027, 1, 31), nodate},
        {gb, QDate(2027, 1, 31), "/2", QDate(2027, 1, 31), nodate},
        // Eight digits alone with the form's own ending.
        {hu, QDate(2027, 4, 30), "20260704.", QDate(2026, 7, 4), nullptr},
        {us, QDate(2027, 4, 30), "07042026.", QDate(2027, 4, 30), nodate},
        // Every text a class's dates are read as: a four-digit year at the end the form does not
        // use, another form's blanks and endings, a day and a month only one order makes.
        {us, QDate(2027, 4, 30), "2026-07-04", QDate(2026, 7, 4), nullptr},
        {us, QDate(2027, 4, 30), "2026. 07. 04.", QDate(2026, 7, 4), nullptr},
        {de, QDate(2027, 4, 30), "2026-07-04", QDate(2026, 7, 4), nullptr},
        {de, QDate(2027, 4, 30), "2026. 07. 04.", QDate(2026, 7, 4), nullptr},
        {gb, QDate(2027, 4, 30), "2026-07-04", QDate(2026, 7, 4), nullptr},
        {bg, QDate(2027, 4, 30), "2026. 07. 04.", QDate(2026, 7, 4), nullptr},
        {ar, QDate(2027, 4, 30), "2026-07-04", QDate(2026, 7, 4), nullptr},
        {sv, QDate(2027, 4, 30), "15. 9. 2025", QDate(2025, 9, 15), nullptr},
        {sv, QDate(2027, 4, 30), "15.9.2025.", QDate(2025, 9, 15), nullptr},
        {sv, QDate(2027, 4, 30), "9/15/2025/", QDate(2025, 9, 15), nullptr},
        {hu, QDate(2027, 4, 30), "15. 9. 2025", QDate(2025, 9, 15), nullptr},
        {hu, QDate(2027, 4, 30), "15.9.2025.", QDate(2025, 9, 15), nullptr},
        {hu, QDate(2027, 4, 30), "9/15/2025/", QDate(2025, 9, 15), nullptr},
        {gb, QDate(2026, 12, 16), "12/25/2026", QDate(2026, 12, 25), nullptr},
        {gb, QDate(2026, 12, 16), "7/13/2027", QDate(2027, 7, 13), nullptr},
        {us, QDate(2026, 12, 16), "13/7/2027", QDate(2027, 7, 13), nullptr},
        {us, QDate(2026, 12, 16), "19.09.25", QDate(2025, 9, 19), nullptr},
        {de, QDate(2026, 12, 16), "10/13/98", QDate(1998, 10, 13), nullptr},
        // 29 February of a year that has none: the two-digit year is at the other end; in the
        // form's own order it is a day past the month's end.
        {us, QDate(2026, 12, 16), "29/02/05", QDate(2029, 2, 5), nullptr},
        {us, QDate(2026, 12, 16), "2/29/04", QDate(2004, 2, 29), nullptr},
        {sv, QDate(2026, 12, 16), "13/02/29", QDate(2013, 2, 28), nullptr},
        // ... and still nothing the reader refuses.
        {us, QDate(2026, 12, 16), "13/13/2027", QDate(2026, 12, 16), nodate},
        {sv, QDate(2026, 12, 16), "2025-9-15 x", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "2027/7/2028", QDate(2026, 12, 16), nodate},
        {gb, QDate(2026, 12, 16), "32/1/2027", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "0/10/2027", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "1/10/202", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "1//10/2027", QDate(2026, 12, 16), nodate},
        {us, QDate(2026, 12, 16), "1/x/2027", QDate(2026, 12, 16), nodate},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.keys + " over " + iso(k.was));
        tw::setuserlocale(k.locale);
        tw::ScriptedMsgBox notes;
        DateWindow d(k.was);
        ASSERT_TRUE(twtest::activate(&d.w));
        d.before->setFocus();
        twtest::press(Qt::Key_Tab);
        twtest::typekeys(QString::fromLatin1(k.keys));
        twtest::press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(iso(d.box->date()), iso(k.want));
        EXPECT_EQ(d.box->text(), k.want.toString(tw::shortdateformat()));
        if (k.note) {
            ASSERT_EQ(notes.shown.size(), 1u);
            EXPECT_EQ(notes.shown[0].text.toStdString(), k.note);
            EXPECT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
            EXPECT_EQ(d.box->selectedText(), d.box->text());
        } else {
            EXPECT_TRUE(notes.shown.empty());
            EXPECT_EQ(QApplication::focusWidget(), d.after) << twtest::focusname();
        }
    }
}

// Letters no key of the test's keyboard types: a form's own ending after eight digits, and
// another form's ending after a date, as a class's reader takes it.
TEST_F(DateBoxTyping, AFormsOwnLettersEndADate)
{
    const struct {
        QLocale locale;
        const char* text;  // UTF-8
        QDate want;        // null: none
    } cases[] = {
        {bg, "16122026 \xD0\xB3.", QDate(2026, 12, 16)},
        {bg, "16.12.2026 \xD0\xB3.", QDate(2026, 12, 16)},
        {us, "16.12.2026 \xD0\xB3.", QDate(2026, 12, 16)},
        {de, "16122026 \xD0\xB3.", QDate()},
        {bg, "16.12.2026 \xD0\xB3. x", QDate()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.text);
        tw::setuserlocale(k.locale);
        const std::optional<QDate> read = tw::readtypeddate(QString::fromUtf8(k.text), tw::shortdateformat());
        EXPECT_EQ(iso(read.value_or(QDate())), iso(k.want));
    }
}

// A click picks the part that the arrows step and typing replaces, the click that brings the
// keyboard in as a later one; the arrows step the part the cursor stands in, of the date the text
// reads now, and do nothing on a text that reads no date.
TEST_F(DateBoxTyping, AClickPicksThePartTheArrowsStep)
{
    tw::setuserlocale(gb);
    DateWindow d(QDate(2027, 4, 30));
    ASSERT_TRUE(twtest::activate(&d.w));
    d.before->setFocus();
    twtest::clicksection(d.box, 2);
    twtest::press(Qt::Key_Up);
    EXPECT_EQ(d.box->text(), "30/04/2028");
    EXPECT_EQ(d.box->selectedText(), "2028");
    twtest::clicksection(d.box, 1);
    twtest::press(Qt::Key_Down);
    EXPECT_EQ(d.box->text(), "30/03/2028");
    EXPECT_EQ(d.box->selectedText(), "03");

    twtest::clicksection(d.box, 1);
    twtest::typekeys("09");
    twtest::clicksection(d.box, 2);
    twtest::typekeys("2031");
    twtest::press(Qt::Key_Tab);
    EXPECT_EQ(iso(d.box->date()), "2031-09-30");

    twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
    twtest::press(Qt::Key_Home);
    twtest::press(Qt::Key_Down);
    EXPECT_EQ(d.box->text(), "29/09/2031");

    // A text that reads no date: the arrows leave it as it is.
    twtest::press(Qt::Key_End);
    for (int i = 0; i < 7; ++i) {
        twtest::press(Qt::Key_Backspace);
    }
    twtest::press(Qt::Key_Up);
    EXPECT_EQ(d.box->text(), "29/");
    // A day and a month alone are of the year held: the arrows step that date.
    twtest::typekeys("09");
    twtest::press(Qt::Key_Up);
    EXPECT_EQ(d.box->text(), "29/10/2031");
    EXPECT_EQ(d.box->selectedText(), "10");
    twtest::press(Qt::Key_Tab);
    EXPECT_EQ(iso(d.box->date()), "2031-10-29");

    // A click on any run of digits picks it, a fourth one of a text that reads no date too.
    twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    twtest::press(Qt::Key_End);
    twtest::typekeys("/57");
    ASSERT_EQ(d.box->text(), "29/10/2031/57");
    twtest::clicksection(d.box, 3);
    EXPECT_EQ(d.box->selectedText(), "57");
    twtest::clicksection(d.box, 0);
    EXPECT_EQ(d.box->selectedText(), "29");
    twtest::press(Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        twtest::press(Qt::Key_Backspace);
    }
    twtest::press(Qt::Key_Tab);
    EXPECT_EQ(iso(d.box->date()), "2031-10-29");
}

// Undo walks back through what was typed to the text the box showed, and redo walks forward
// again, by their keys or by the box's menu, each step leaving the whole text selected; one more
// undo changes nothing, and the date is read from the text when the box is left.
TEST_F(DateBoxTyping, UndoWalksBackThroughATypedDate)
{
    auto walk = [](DateBox* box, bool bymenu, bool undo) {
        if (!bymenu) {
            twtest::press(undo ? QKeySequence::Undo : QKeySequence::Redo);
            return;
        }
        twtest::boxmenu(box, [undo](QMenu& m) {
            const QString caption = undo ? QLineEdit::tr("&Undo") : QLineEdit::tr("&Redo");
            const QAction* item = twtest::menuitem(m, caption);
            ASSERT_TRUE(item);
            if (item->isEnabled()) {
                twtest::chooseitem(m, caption);
            } else {
                QTest::keyClick(&m, Qt::Key_Escape);
            }
        });
    };
    const TypedOver cases[] = {
        {us, QDate(2027, 4, 30), "12/25/27", QDate(2027, 12, 25)},
        {us, QDate(2027, 4, 30), "9/1/2026", QDate(2026, 9, 1)},
        {de, QDate(2035, 12, 15), "01.02.30", QDate(1930, 2, 1)},
        {de, QDate(2026, 12, 15), "4.5.2028", QDate(2028, 5, 4)},
        {gb, QDate(2027, 4, 30), "31/12/2026", QDate(2026, 12, 31)},
    };
    for (const bool bymenu : {false, true}) {
        for (const bool home : {false, true}) {
            for (const TypedOver& k : cases) {
                SCOPED_TRACE(std::string(bymenu ? "the box's menu, " : "the keys, ") + (home ? "Home first, " : "") +
                             k.locale.name().toStdString() + " " + k.keys);
                tw::setuserlocale(k.locale);
                DateWindow d(k.was);
                ASSERT_TRUE(twtest::activate(&d.w));
                d.after->setFocus();
                twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                const QString shown = d.box->text();
                if (home) {
                    twtest::press(Qt::Key_Home);  // the whole date typed in one go replaces the text
                }
                twtest::typekeys(QString::fromLatin1(k.keys));
                const QString typed = d.box->text();
                ASSERT_EQ(typed.toStdString(), k.keys);
                std::vector<std::string> walked;
                for (int i = 0; i < 6 && d.box->text() != shown; ++i) {
                    walk(d.box, bymenu, true);
                    walked.push_back(d.box->text().toStdString());
                    EXPECT_EQ(d.box->selectedText(), d.box->text()) << "an undo step leaves the whole text selected";
                }
                EXPECT_EQ(d.box->text(), shown) << testing::PrintToString(walked);
                walk(d.box, bymenu, true);
                EXPECT_EQ(d.box->text(), shown) << "one undo past the text shown";
                for (int i = 0; i < 6 && d.box->text() != typed; ++i) {
                    walk(d.box, bymenu, false);
                    EXPECT_EQ(d.box->selectedText(), d.box->text()) << "a redo step leaves the whole text selected";
                }
                EXPECT_EQ(d.box->text(), typed);
                EXPECT_EQ(QApplication::focusWidget(), d.box);
                twtest::press(Qt::Key_Tab);
                EXPECT_EQ(iso(d.box->date()), iso(k.want));
                // Come back to: undo still walks back what was typed, also the text the box wrote
                // for the date read.
                twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                for (int i = 0; i < 8 && d.box->text() != shown; ++i) {
                    walk(d.box, bymenu, true);
                }
                EXPECT_EQ(d.box->text(), shown);
                twtest::press(Qt::Key_Tab);
                EXPECT_EQ(iso(d.box->date()), iso(k.was));
            }
        }
    }
}

}  // namespace

namespace {

using twtest::presskeys;

// An undo or redo step puts back a whole date and leaves the box as Tab into it does: a whole
// date typed next is that date, whatever part the step before it had typed into.
TEST_F(DateBoxTyping, AWholeDateTypedAfterUndoOrRedoIsThatDate)
{
    struct Case {
        QLocale locale;
        QDate was;
        std::vector<std::string> sequence;
        const char* shown;  // after the undo and redo keys
        QDate want;
    };
    const Case cases[] = {
        {de, QDate(2027, 3, 2), {"4.5.2028", "Ctrl+Z"}, "02.03.2027", QDate(2027, 3, 2)},
        {gb, QDate(2027, 3, 2), {"4/5/2028", "Ctrl+Z"}, "02/03/2027", QDate(2027, 3, 2)},
        {us, QDate(2027, 1, 15), {"4/5/2028", "Ctrl+Z"}, "1/15/2027", QDate(2031, 5, 6)},
        {us, QDate(2027, 1, 15), {"4/5/2028", "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z"}, "4/5/2028", QDate(2031, 5, 6)},
        {us, QDate(2027, 1, 15), {"4/5/2028", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y"}, "4/5/2028", QDate(2031, 5, 6)},
        {us, QDate(2027, 1, 15), {"4/5/2028", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z"}, "1/15/2027", QDate(2031, 5, 6)},
        // A short year walked back and forward: a whole date still.
        {de, QDate(2027, 3, 2), {"1.2.30", "Ctrl+Z", "Ctrl+Y"}, "1.2.30", QDate(2027, 3, 2)},
        {us, QDate(2027, 1, 15), {"4/5/2", "Backspace", "Ctrl+Z"}, "4/5/2", QDate(2031, 5, 6)},
    };
    for (const Case& k : cases) {
        tw::setuserlocale(k.locale);
        // The whole date typed next: 2.3.2027 in the day-first forms, 5/6/2031 in en_US.
        const bool dayfirst = k.locale != us;
        const char* typed = dayfirst ? (k.locale == de ? "2.3.2027" : "2/3/2027") : "5/6/2031";
        const QDate want = dayfirst ? QDate(2027, 3, 2) : k.want;
        SCOPED_TRACE(k.locale.name().toStdString() + " " + testing::PrintToString(k.sequence) + " then " + typed);
        DateWindow d(k.was);
        ASSERT_TRUE(twtest::activate(&d.w));
        d.after->setFocus();
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        presskeys(k.sequence);
        EXPECT_EQ(static_cast<QLineEdit*>(d.box)->text().toStdString(), k.shown);
        EXPECT_EQ(d.box->selectedText(), d.box->text());
        twtest::typeinbox(d.box, QString::fromLatin1(typed), d.after);
        EXPECT_EQ(iso(d.box->date()), iso(want));
    }
}

// A date the program puts in, the same date again too, starts the box afresh whether it has the
// keyboard or not: no step leads back past it, and the next digits begin a whole date.
TEST_F(DateBoxTyping, ADateTheProgramPutsInStartsTheBoxAfresh)
{
    for (const bool same : {false, true}) {
        for (const bool keyboard : {true, false}) {
            SCOPED_TRACE(std::string(same ? "the same date" : "another date") + (keyboard ? ", in the box" : ", elsewhere"));
            tw::setuserlocale(us);
            DateWindow d(QDate(2026, 4, 15));
            ASSERT_TRUE(twtest::activate(&d.w));
            d.before->setFocus();
            twtest::press(Qt::Key_Tab);
            twtest::typekeys("4/5/2028");
            auto* edit = static_cast<QLineEdit*>(d.box);
            ASSERT_EQ(edit->text().toStdString(), "4/5/2028");
            twtest::press(Qt::Key_Z, Qt::ControlModifier);  // a step to walk, redo to come
            if (!keyboard) {
                twtest::press(Qt::Key_Tab);
            }
            const QDate put = same ? d.box->date() : QDate(2026, 12, 1);
            d.box->setDate(put);
            if (!keyboard) {
                twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
            }
            ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
            for (const auto& k : {"Ctrl+Z", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"}) {
                presskeys({k});
                EXPECT_EQ(iso(d.box->date()), iso(put)) << k;
                EXPECT_EQ(edit->text(), put.toString(d.box->displayFormat())) << k;
            }
            twtest::typeinbox(d.box, "9/8/2029", d.after);
            EXPECT_EQ(iso(d.box->date()), "2029-09-08");
        }
    }
}

}  // namespace

namespace {

// Every way of leaving a box with a date outside its range, or no date at all: the note comes
// once the key or click is done, the box goes back to the date it held, and the keyboard stays in
// the box (Enter presses no button, a shortcut acts not), so the keys typed next go on into it.
TEST_F(DateBoxTyping, ADateRefusedKeepsTheKeyboardHoweverTheBoxIsLeft)
{
    tw::setuserlocale(gb);
    struct Way {
        const char* name;
        std::function<void(QWidget* after, QWidget* button)> leave;
    };
    auto click = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    };
    const Way ways[] = {
        {"Tab", [](QWidget*, QWidget*) { twtest::press(Qt::Key_Tab); }},
        {"Enter", [](QWidget*, QWidget*) { twtest::press(Qt::Key_Return); }},
        {"the button's Alt+T", [](QWidget*, QWidget*) { twtest::press(Qt::Key_T, Qt::AltModifier); }},
        {"a click on the next box", [&](QWidget* after, QWidget*) { click(after); }},
        // The click that took the keyboard away is not a click on the button.
        {"a click on a button", [&](QWidget*, QWidget* button) { click(button); }},
    };
    const std::pair<const char*, const char*> typed[] = {
        {"1/9/2026", "The date must lie between 01/09/2025 and 30/06/2026."},
        {"31/8/25", "The date must lie between 01/09/2025 and 30/06/2026."},
        {"31/0/2025", "There is no such date."},
        {"0/1/2026", "There is no such date."},
    };
    for (const Way& way : ways) {
        for (const auto& [keys, note] : typed) {
            SCOPED_TRACE(std::string(way.name) + ", " + keys);
            tw::ScriptedMsgBox notes;
            QDialog d;
            auto* before = new QLineEdit(&d);
            auto* box = new DateBox(&d);
            auto* after = new QLineEdit(&d);
            auto* ok = new QPushButton(QStringLiteral("OK"), &d);
            auto* take = new QPushButton(QStringLiteral("&Take"), &d);
            ok->setDefault(true);
            box->setrange(QDate(2025, 9, 1), QDate(2026, 6, 30));
            box->setDate(QDate(2026, 1, 12));
            auto* l = new QVBoxLayout(&d);
            for (QWidget* w : std::initializer_list<QWidget*>{before, box, after, ok, take}) {
                l->addWidget(w);
            }
            int pressed = 0;
            QObject::connect(ok, &QPushButton::clicked, &d, [&] { ++pressed; });
            QObject::connect(take, &QPushButton::clicked, &d, [&] { ++pressed; });
            ASSERT_TRUE(twtest::activate(&d));
            before->setFocus();
            twtest::press(Qt::Key_Tab);
            twtest::typekeys(QString::fromLatin1(keys));
            way.leave(after, take);
            // An access key clicks its button once its pressed look has shown, about 100 ms on.
            ASSERT_TRUE(twtest::rununtilidle());
            ASSERT_EQ(notes.shown.size(), 1u);
            EXPECT_EQ(notes.shown[0].text.toStdString(), note);
            EXPECT_EQ(pressed, 0);
            EXPECT_EQ(iso(box->date()), "2026-01-12");
            ASSERT_EQ(QApplication::focusWidget(), box) << twtest::focusname();
            twtest::typeinbox(box, "2/3/2026", after);
            EXPECT_EQ(iso(box->date()), "2026-03-02");
            EXPECT_EQ(after->text(), "");
            EXPECT_EQ(notes.shown.size(), 1u);
        }
    }
}

}  // namespace

namespace {

// The calendar closed, the keyboard is back in the box.
void backinbox(DateWindow& d)
{
    if (QApplication::focusWidget() != d.box) {
        ASSERT_TRUE(twtest::activate(&d.w));  // a virtual screen of none gives the keyboard back
    }
    ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
}

// A day chosen in the open calendar with the keys (the day after the one it opened on) is the
// box's date, and the box starts afresh from it.
void pickday(DateWindow& d, QWidget* popup)
{
    // The calendar's days have the keyboard inside the calendar.
    QWidget* days = QApplication::focusWidget();
    ASSERT_TRUE(days && popup->isAncestorOf(days)) << twtest::focusname();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(iso(d.box->date()), "2026-05-05");
    ASSERT_NO_FATAL_FAILURE(backinbox(d));
    EXPECT_EQ(static_cast<QLineEdit*>(d.box)->text().toStdString(), "05/05/2026");
    twtest::press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(iso(d.box->date()), "2026-05-05");
    EXPECT_EQ(static_cast<QLineEdit*>(d.box)->text().toStdString(), "05/05/2026") << "undo walked past the day picked";
    twtest::typeinbox(d.box, "9/9/2030", d.after);
    EXPECT_EQ(iso(d.box->date()), "2030-09-09");
}

// The ways a teacher opens the calendar: its button at the box's right end, F4 and Alt+Down.
struct CalendarWay {
    const char* name;
    std::function<void(DateBox*)> open;
};
std::vector<CalendarWay> calendarways()
{
    return {{"its button",
             [](DateBox* box) {
                 auto* button = box->findChild<QToolButton*>();
                 ASSERT_TRUE(button && button->isVisible());
                 QTest::mouseClick(button, Qt::LeftButton);
             }},
            {"F4", [](DateBox*) { twtest::press(Qt::Key_F4); }},
            {"Alt+Down", [](DateBox*) { twtest::press(Qt::Key_Down, Qt::AltModifier); }}};
}

// Tab into the box, `keys` typed, and the calendar opened by `way`: `popup` is the calendar.
void opencalendar(const CalendarWay& way, DateWindow& d, const char* keys, QWidget*& popup)
{
    ASSERT_TRUE(twtest::activate(&d.w));
    d.before->setFocus();
    twtest::press(Qt::Key_Tab);
    twtest::typekeys(QString::fromLatin1(keys));
    way.open(d.box);
    QCoreApplication::processEvents();
    popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup) << way.name << " opened no calendar; the box shows "
                       << static_cast<QLineEdit*>(d.box)->text().toStdString();
}

// The calendar still works, opened by each way: on the date the text reads, a day chosen there
// with the keys is the box's date, and the date put in starts the box afresh, so a whole date
// typed next is that date and undo finds nothing before the day chosen.
TEST_F(DateBoxTyping, TheCalendarStillPicksADay)
{
    for (const CalendarWay& way : calendarways()) {
        SCOPED_TRACE(way.name);
        tw::setuserlocale(gb);
        DateWindow d(QDate(2026, 12, 7));
        QWidget* popup = nullptr;
        ASSERT_NO_FATAL_FAILURE(opencalendar(way, d, "4/5/26", popup));
        EXPECT_EQ(iso(d.box->calendarWidget()->selectedDate()), "2026-05-04");
        ASSERT_NO_FATAL_FAILURE(pickday(d, popup));
    }
}

// Escape closes the calendar and leaves the text typed, the date and the keyboard where they
// were.
TEST_F(DateBoxTyping, EscapeClosesTheCalendarAndKeepsTheDate)
{
    for (const CalendarWay& way : calendarways()) {
        SCOPED_TRACE(way.name);
        tw::setuserlocale(us);
        DateWindow d(QDate(2026, 3, 9));
        QWidget* popup = nullptr;
        ASSERT_NO_FATAL_FAILURE(opencalendar(way, d, "7/8/2", popup));
        ASSERT_TRUE(QApplication::focusWidget() && popup->isAncestorOf(QApplication::focusWidget()))
            << twtest::focusname();
        twtest::press(Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_TRUE(d.w.isVisible());
        EXPECT_EQ(iso(d.box->date()), "2026-03-09");
        ASSERT_NO_FATAL_FAILURE(backinbox(d));
        EXPECT_EQ(d.box->text(), "7/8/2");
        twtest::typeinbox(d.box, "027", d.after);
        EXPECT_EQ(iso(d.box->date()), "2027-07-08");
    }
}

}  // namespace

namespace {

// A text pasted into the box goes in as a line edit puts it, in place of what was selected, and
// the whole text is read on leaving: by Ctrl+V and by the box's menu.
struct Pasted {
    QLocale locale;
    const char* way;  // "Tab", "Ctrl+A", "a click on the second part", "two parts typed"
    const char* text;
    const char* shown;  // the box's text after the paste
    const char* stored;  // the date once Tab leaves the box
    bool refused;
};

TEST_F(DateBoxTyping, APasteGoesInAsTheDateItHolds)
{
    const std::vector<Pasted> cases = {
        {gb, "Tab", "7/8/2029", "7/8/2029", "2029-08-07", false},
        {gb, "Ctrl+A", "07/08/2029", "07/08/2029", "2029-08-07", false},
        {gb, "a click on the second part", "7/8/2029", "09/7/8/2029/2026", "2026-03-09", true},
        {us, "two parts typed", "29", "1/2/29", "2029-01-02", false},
        {us, "two parts typed", "5/6/29", "1/2/5/6/29", "2026-03-09", true},
        {de, "Tab", " 01.02.2030 ", " 01.02.2030 ", "2030-02-01", false},
        {us, "a click on the second part", "21", "3/21/2026", "2026-03-21", false},
        {de, "Tab", "abc", "abc", "2026-03-09", true},
    };
    for (const bool bymenu : {false, true}) {
        for (const Pasted& c : cases) {
            SCOPED_TRACE(std::string(bymenu ? "the menu's Paste" : "Ctrl+V") + ", " + c.locale.name().toStdString() +
                         ", " + c.way + ", " + c.text);
            tw::setuserlocale(c.locale);
            tw::ScriptedMsgBox notes;
            DateWindow d(QDate(2026, 3, 9));
            ASSERT_TRUE(twtest::activate(&d.w));
            auto* edit = static_cast<QLineEdit*>(d.box);
            d.before->setFocus();
            const std::string way = c.way;
            if (way == "a click on the second part") {
                twtest::clicksection(d.box, 1);
            } else {
                twtest::press(Qt::Key_Tab);
            }
            if (way == "Ctrl+A") {
                twtest::press(QKeySequence::SelectAll);
            } else if (way == "two parts typed") {
                twtest::typekeys("1/2/");
            }
            ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
            if (bymenu) {
                twtest::boxmenu(d.box, [](QMenu& m) { twtest::chooseitem(m, QLineEdit::tr("&Paste")); });
            } else {
                twtest::press(QKeySequence::Paste);
            }
            EXPECT_EQ(edit->text().toStdString(), c.shown);
            twtest::press(Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), c.refused ? static_cast<QWidget*>(d.box) : d.after)
                << twtest::focusname();
            EXPECT_EQ(notes.shown.size(), c.refused ? 1u : 0u);
            EXPECT_EQ(iso(d.box->date()), c.stored);
        }
    }
}

}  // namespace

namespace {

// Only the box with the keyboard shows a part picked: a date put in, or a date typed and left,
// shows no selection in a box the keyboard is not in, so the window shows one place the keys go.
TEST_F(DateBoxTyping, ABoxWithoutTheKeyboardShowsNoPartPicked)
{
    struct Way {
        const char* name;
        std::function<void(DateWindow&)> act;
    };
    const std::vector<Way> ways = {
        {"a date put in while another box has the keyboard",
         [](DateWindow& d) {
             d.before->setFocus();
             d.box->setDate(QDate(2027, 4, 5));
         }},
        {"a date put in, then the range",
         [](DateWindow& d) {
             d.after->setFocus();
             d.box->setDate(QDate(2027, 4, 5));
             d.box->setrange(QDate(2020, 1, 1), QDate(2030, 12, 31));
         }},
        {"a date typed and Tab out",
         [](DateWindow& d) {
             d.before->setFocus();
             twtest::press(Qt::Key_Tab);
             twtest::typekeys("4/5/2027");
             twtest::press(Qt::Key_Tab);
         }},
        {"a click on the year, then Shift+Tab out",
         [](DateWindow& d) {
             twtest::clicksection(d.box, 2);
             twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        // Before its note comes, a box refused shows the date it held, nothing picked.
        {"no date typed, and a click on the next box",
         [](DateWindow& d) {
             d.before->setFocus();
             twtest::press(Qt::Key_Tab);
             twtest::typekeys("0/1/2026");
             QTest::mouseClick(d.after, Qt::LeftButton, {}, d.after->rect().center());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        tw::ScriptedMsgBox notes;
        tw::setuserlocale(us);
        DateWindow d(QDate(2026, 3, 9));
        ASSERT_TRUE(twtest::activate(&d.w));
        way.act(d);
        ASSERT_NE(QApplication::focusWidget(), d.box) << twtest::focusname();
        auto* edit = static_cast<QLineEdit*>(d.box);
        EXPECT_FALSE(edit->hasSelectedText()) << "picked: " << edit->selectedText().toStdString();
        QCoreApplication::processEvents();  // a note, if any
        // Back in by Tab: the first part is picked, and a whole date typed is that date.
        d.before->setFocus();
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
        EXPECT_EQ(edit->selectionStart(), 0);
        EXPECT_TRUE(edit->hasSelectedText());
        twtest::typeinbox(d.box, "8/9/2028", d.after);
        EXPECT_EQ(iso(d.box->date()), "2028-08-09");
    }
}

}  // namespace

namespace {

// What a teacher does in a box, step by step, and the date stored once Tab leaves it: a whole date
// typed in one go is that date wherever the cursor stood (a click past the text or on a part,
// Home, a part half typed and taken back by Backspace, the whole text selected by the menu), a
// separator typed at a separator steps over it, the arrows step the part the cursor stands in.
TEST_F(DateBoxTyping, WhatTheTeacherTypesIsTheDateStored)
{
    struct Case {
        QLocale locale;
        std::vector<std::string> steps;  // "click N", "click past", "menu Select All", "Up", ... or keys
        QDate want;
    };
    const QDate was(2026, 12, 16);
    const Case cases[] = {
        {us, {"click past", "7/4/2030"}, QDate(2030, 7, 4)},
        {de, {"click past", "4.7.2030"}, QDate(2030, 7, 4)},
        {gb, {"click past", "4/7/30"}, QDate(1930, 7, 4)},
        {us, {"click 2", "7/4/2030"}, QDate(2030, 7, 4)},
        {gb, {"click 1", "4/5/2028"}, QDate(2028, 5, 4)},
        {us, {"click 1", "11/23/2026"}, QDate(2026, 11, 23)},
        {us, {"click 0", "7/4/2030"}, QDate(2030, 7, 4)},
        {us, {"Tab", "Home", "7/4/2030"}, QDate(2030, 7, 4)},
        {us, {"Tab", "12", "Backspace", "1/5/2028"}, QDate(2028, 11, 5)},
        {us, {"Tab", "4", "Backspace", "5/6/2028"}, QDate(2028, 5, 6)},
        {de, {"Tab", "12", "Backspace", "1.5.2028"}, QDate(2028, 5, 11)},
        {gb, {"Tab", "12", "Backspace", "1/5/2028"}, QDate(2028, 5, 11)},
        {de, {"click 1", "4", "Up"}, QDate(2026, 5, 16)},
        {us, {"click 2", "27", "Down"}, QDate(2026, 12, 16)},
        {us, {"click 0", "4/20"}, QDate(2026, 4, 20)},
        {us, {"click 0", "1", "menu Select All", "5/6/2031"}, QDate(2031, 5, 6)},
        {us, {"click 2", "2028"}, QDate(2028, 12, 16)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + testing::PrintToString(k.steps));
        tw::setuserlocale(k.locale);
        tw::ScriptedMsgBox notes;
        DateWindow d(was);
        d.w.resize(400, 160);  // a box wider than its text
        ASSERT_TRUE(twtest::activate(&d.w));
        d.before->setFocus();
        for (const std::string& step : k.steps) {
            if (step == "Tab") {
                twtest::press(Qt::Key_Tab);
            } else if (step == "click past") {
                const QFontMetrics fm(d.box->font());
                const int x = d.box->contentsRect().left() + fm.horizontalAdvance(d.box->text()) + 40;
                ASSERT_LT(x, d.box->findChild<QToolButton*>()->x());
                QTest::mouseClick(d.box, Qt::LeftButton, {}, QPoint(x, d.box->height() / 2));
                EXPECT_EQ(d.box->selectedText(), d.box->text());
            } else if (step.rfind("click ", 0) == 0) {
                twtest::clicksection(d.box, std::stoi(step.substr(6)));
            } else if (step == "menu Select All") {
                twtest::boxmenu(d.box, [](QMenu& m) { twtest::chooseitem(m, QLineEdit::tr("Select All")); });
            } else if (step == "Home") {
                twtest::press(Qt::Key_Home);
            } else if (step == "Up" || step == "Down") {
                twtest::press(step == "Up" ? Qt::Key_Up : Qt::Key_Down);
            } else {
                twtest::presskeys({step});
            }
            ASSERT_EQ(QApplication::focusWidget(), d.box) << step << " moved the keyboard to " << twtest::focusname();
        }
        twtest::press(Qt::Key_Tab);
        EXPECT_TRUE(notes.shown.empty()) << notes.shown.front().text.toStdString();
        EXPECT_EQ(iso(d.box->date()), iso(k.want));
    }
}

}  // namespace

namespace {

// Steps as WhatTheTeacherTypesIsTheDateStored takes them: "click N" (a click on part N),
// "Backspace", "Delete", "Tab", or characters typed.
void dosteps(DateWindow& d, const std::vector<std::string>& steps)
{
    for (const std::string& step : steps) {
        if (step == "Tab") {
            twtest::press(Qt::Key_Tab);
        } else if (step == "Delete") {
            twtest::press(Qt::Key_Delete);
        } else if (step.rfind("click ", 0) == 0) {
            twtest::clicksection(d.box, std::stoi(step.substr(6)));
        } else {
            twtest::presskeys({step});
        }
    }
}

// The keys typed in one go become the whole text only once they hold digits in three parts, or
// more digits alone than a part holds, never from separators alone (a separator stepping to the next part is no part typed), and a
// Backspace or Delete over a selection ends them: the text keeps what the teacher did not type
// over, and reads as the date the teacher means.
TEST_F(DateBoxTyping, TheKeysTypedInOneGoBecomeTheTextOnlyWithDigitsInThreeParts)
{
    struct Case {
        QLocale locale;
        std::vector<std::string> steps;
        const char* shown;  // before Tab
        QDate want;  // once Tab leaves; the date held (2026-12-16) after a note
        bool refused;
    };
    const QDate was(2026, 12, 16);
    const Case cases[] = {
        {us, {"click 0", "/", "5", "/"}, "12/5/2026", QDate(2026, 12, 5), false},
        {us, {"click 0", "/", "5", "/", "2027"}, "12/5/2027", QDate(2027, 12, 5), false},
        {us, {"click 0", "1/5/"}, "1/5/2026", QDate(2026, 1, 5), false},
        {de, {"click 0", ".", "5", "."}, "16.5.2026", QDate(2026, 5, 16), false},
        {gb, {"click 1", "/"}, "16/12/2026", was, false},
        // Backspace or Delete over the day selected: the keys before it are no longer a run.
        // (A separator after the year is taken.)
        {us, {"click 0", "1/", "Backspace", "2/5/"}, "1/2/5/", QDate(2005, 1, 2), false},
        {us, {"click 0", "1/", "Delete", "2/5/"}, "1/2/5/", QDate(2005, 1, 2), false},
        {us, {"click 0", "1/", "Backspace", "2/5"}, "1/2/5", QDate(2005, 1, 2), false},
        // Digits in three parts: the whole text, wherever the cursor stood.
        {us, {"click 2", "7/4/2"}, "7/4/2", QDate(2002, 7, 4), false},
        {us, {"click 1", "7/4/30"}, "7/4/30", QDate(1930, 7, 4), false},
        {de, {"click 2", "4.7.2030"}, "4.7.2030", QDate(2030, 7, 4), false},
        // A Backspace that takes back the run's own last key keeps the run.
        {us, {"click 2", "7/4/", "Backspace", "/2"}, "7/4/2", QDate(2002, 7, 4), false},
        // Six or eight digits alone, more than a part holds: the whole text too.
        {us, {"click 0", "070426"}, "070426", QDate(2026, 7, 4), false},
        {us, {"click 1", "07042026"}, "07042026", QDate(2026, 7, 4), false},
        {de, {"click 2", "040726"}, "040726", QDate(2026, 7, 4), false},
        {us, {"click 2", "2027"}, "12/16/2027", QDate(2027, 12, 16), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + testing::PrintToString(k.steps));
        tw::setuserlocale(k.locale);
        tw::ScriptedMsgBox notes;
        DateWindow d(was);
        ASSERT_TRUE(twtest::activate(&d.w));
        d.before->setFocus();
        dosteps(d, k.steps);
        ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
        EXPECT_EQ(d.box->text().toStdString(), k.shown);
        twtest::press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(iso(d.box->date()), iso(k.want));
        EXPECT_EQ(notes.shown.size(), k.refused ? 1u : 0u);
    }
}

// Up and Down stop at the first and last date a box without a range takes, the years the
// program's own date reader reads back (100 to 9999).
TEST_F(DateBoxTyping, UpAndDownStopAtTheFirstAndLastDateTheBoxTakes)
{
    struct Case {
        QDate was;
        int part;
        Qt::Key key;
        const char* shown;
    };
    const Case cases[] = {
        {QDate(9999, 12, 31), 2, Qt::Key_Up, "12/31/9999"},
        {QDate(9999, 12, 31), 0, Qt::Key_Up, "12/31/9999"},
        {QDate(9999, 12, 31), 1, Qt::Key_Up, "12/31/9999"},
        {QDate(9999, 6, 30), 2, Qt::Key_Up, "12/31/9999"},
        {QDate(100, 1, 1), 2, Qt::Key_Down, "1/1/0100"},
        {QDate(100, 1, 1), 1, Qt::Key_Down, "1/1/0100"},
        {QDate(100, 3, 5), 2, Qt::Key_Down, "1/1/0100"},
        {QDate(101, 3, 5), 2, Qt::Key_Down, "1/1/0100"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(iso(k.was) + " part " + std::to_string(k.part));
        tw::setuserlocale(us);
        tw::ScriptedMsgBox notes;
        DateWindow d(k.was);
        ASSERT_TRUE(twtest::activate(&d.w));
        d.before->setFocus();
        twtest::clicksection(d.box, k.part);
        for (int i = 0; i < 3; ++i) {
            twtest::press(k.key);
        }
        EXPECT_EQ(d.box->text().toStdString(), k.shown);
        twtest::press(Qt::Key_Tab);
        EXPECT_TRUE(notes.shown.empty());
        EXPECT_EQ(d.box->date().toString(d.box->displayFormat()).toStdString(), k.shown);
    }
}

// Only a key that leaves the box or makes the window act reads it: a Ctrl or Alt key that does
// nothing leaves the text as typed, with no note; a shortcut that fires reads the text first (a
// date refused stops it).
TEST_F(DateBoxTyping, AKeyThatDoesNothingReadsNothing)
{
    struct Case {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool fires;
        QDate seen;  // the date the shortcut's action saw
        const char* note;
    };
    const Case cases[] = {
        {"7/4/30", Qt::Key_J, Qt::ControlModifier, false, {}, nullptr},
        {"7/4", Qt::Key_J, Qt::ControlModifier, false, {}, nullptr},
        {"0/1/2026", Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier, false, {}, nullptr},
        {"7/4/30", Qt::Key_K, Qt::ControlModifier, true, QDate(1930, 7, 4), nullptr},
        {"7/4", Qt::Key_K, Qt::ControlModifier, true, QDate(2026, 7, 4), nullptr},
        {"0/1/2026", Qt::Key_K, Qt::ControlModifier, false, {}, "There is no such date."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.keys) + " then " + QKeySequence(k.key | k.mods).toString().toStdString());
        tw::setuserlocale(us);
        tw::ScriptedMsgBox notes;
        DateWindow d(QDate(2026, 12, 16));
        QDate seen;
        auto* act = new QAction(&d.w);
        act->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_K));
        d.w.addAction(act);
        QObject::connect(act, &QAction::triggered, &d.w, [&] { seen = d.box->date(); });
        ASSERT_TRUE(twtest::activate(&d.w));
        d.before->setFocus();
        twtest::press(Qt::Key_Tab);
        twtest::typekeys(QString::fromLatin1(k.keys));
        twtest::press(k.key, k.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
        EXPECT_EQ(iso(seen), iso(k.seen));
        if (k.note) {
            ASSERT_EQ(notes.shown.size(), 1u);
            EXPECT_EQ(notes.shown[0].text.toStdString(), k.note);
            EXPECT_EQ(d.box->text().toStdString(), "12/16/2026");
        } else {
            EXPECT_TRUE(notes.shown.empty()) << notes.shown[0].text.toStdString();
            EXPECT_EQ(d.box->text().toStdString(), k.fires ? k.seen.toString(d.box->displayFormat()).toStdString() : k.keys);
        }
        if (!k.fires) {
            EXPECT_EQ(iso(d.box->date()), "2026-12-16");
        }
    }
}

// A window with a date box, whose one way out asks its question: Escape, the close box, its
// Cancel (marked as the way out) clicked or by its Alt+C.
class WayOutWindow : public tw::PortalDialog {
public:
    QLineEdit* before = new QLineEdit(this);
    DateBox* box = new DateBox(QDate(2026, 12, 16), this);
    QPushButton* ok = new QPushButton(QStringLiteral("&OK"), this);
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    int asked = 0;
    bool leave = false;

    WayOutWindow()
    {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{before, box, ok, cancel}) {
            l->addWidget(w);
        }
        connect(cancel, &QPushButton::clicked, this, &WayOutWindow::reject);
        connect(ok, &QPushButton::clicked, this, &WayOutWindow::accept);
        tw::markwayout(cancel);
    }

protected:
    bool mayleave() override
    {
        ++asked;
        return leave;
    }
};

// Cancel, Escape and the close box throw the typing away: they read no date and bring no date
// note, only the window's own question; kept by it, the window has the typing back in its box,
// with the keyboard, and the box reads it when it is left.
TEST_F(DateBoxTyping, TheWayOutReadsNoDate)
{
    struct Way {
        const char* name;
        std::function<void(WayOutWindow&)> out;
    };
    const Way ways[] = {
        {"Escape", [](WayOutWindow&) { twtest::press(Qt::Key_Escape); }},
        {"the close box", [](WayOutWindow& w) { w.close(); }},
        {"a click on Cancel",
         [](WayOutWindow& w) { QTest::mouseClick(w.cancel, Qt::LeftButton, {}, w.cancel->rect().center()); }},
        {"Cancel's Alt+C", [](WayOutWindow&) { twtest::press(Qt::Key_C, Qt::AltModifier); }},
    };
    for (const Way& way : ways) {
        for (const bool leave : {false, true}) {
            for (const char* keys : {"0/1/2026", "7/4/2030"}) {
                SCOPED_TRACE(std::string(way.name) + ", " + keys + (leave ? ", left" : ", kept"));
                tw::setuserlocale(us);
                tw::ScriptedMsgBox notes;
                WayOutWindow w;
                w.leave = leave;
                ASSERT_TRUE(twtest::activate(&w));
                w.before->setFocus();
                twtest::press(Qt::Key_Tab);
                twtest::typekeys(QString::fromLatin1(keys));
                way.out(w);
                ASSERT_TRUE(twtest::rununtilidle());  // an access key clicks its button once its pressed look has shown
                EXPECT_TRUE(notes.shown.empty()) << notes.shown[0].text.toStdString();
                EXPECT_EQ(w.asked, 1);
                EXPECT_EQ(iso(w.box->date()), "2026-12-16");
                EXPECT_EQ(w.isVisible(), !leave);
                if (leave) {
                    continue;
                }
                ASSERT_EQ(QApplication::focusWidget(), w.box) << twtest::focusname();
                EXPECT_EQ(w.box->text().toStdString(), keys);
                twtest::press(Qt::Key_Tab);
                QCoreApplication::processEvents();
                if (std::string(keys) == "0/1/2026") {
                    ASSERT_EQ(notes.shown.size(), 1u);
                    EXPECT_EQ(notes.shown[0].text.toStdString(), "There is no such date.");
                } else {
                    EXPECT_TRUE(notes.shown.empty());
                    EXPECT_EQ(iso(w.box->date()), "2030-07-04");
                }
            }
        }
    }
}

// Every short date form Qt's locales offer: the text the box shows reads back as the same
// date, and Up steps it (the form's own text after the date, as bg_BG's " г.", is no part).
TEST_F(DateBoxTyping, EveryLocalesShortFormReadsBackAsTheDateShown)
{
    const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    const QDate dates[] = {QDate(2026, 12, 16), QDate(2027, 1, 5), QDate(1999, 10, 31), QDate(100, 2, 3)};
    std::set<std::string> forms;
    for (const QLocale& l : locales) {
        tw::setuserlocale(l);
        const QString format = tw::shortdateformat();
        SCOPED_TRACE(l.name().toStdString() + " " + format.toStdString());
        forms.insert(format.toStdString());
        DateBox box(dates[0], nullptr);
        for (const QDate& d : dates) {
            box.setDate(d);
            const std::optional<QDate> read = tw::readtypeddate(box.text(), box.displayFormat());
            EXPECT_EQ(read ? iso(*read) : "no date", iso(d)) << box.text().toStdString();
        }
        box.setDate(dates[1]);
        box.setCursorPosition(0);
        QTest::keyClick(&box, Qt::Key_Up);
        const std::optional<QDate> up = tw::readtypeddate(box.text(), box.displayFormat());
        ASSERT_TRUE(up) << box.text().toStdString();
        EXPECT_NE(*up, dates[1]) << "Up did nothing on " << box.text().toStdString();
    }
    tw::setuserlocale(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    DateBox bg(QDate(2026, 12, 16), nullptr);
    EXPECT_EQ(bg.text(), QStringLiteral("16.12.2026 г."));
    EXPECT_GT(forms.size(), 20u);
}

// A way in by the program (setFocus), and the keyboard coming back after a date refused on a
// click elsewhere, select the whole text: a 5 typed replaces it.
TEST_F(DateBoxTyping, TheProgramsWayInSelectsTheWholeText)
{
    struct Way {
        const char* name;
        std::function<void(DateWindow&)> in;
    };
    const Way ways[] = {
        {"setFocus", [](DateWindow& d) {
             d.before->setFocus();
             d.box->setFocus();
         }},
        {"setFocus after a click on a part", [](DateWindow& d) {
             twtest::clicksection(d.box, 1);
             d.before->setFocus();
             d.box->setFocus();
         }},
        {"back after a date refused on a click elsewhere", [](DateWindow& d) {
             d.before->setFocus();
             twtest::press(Qt::Key_Tab);
             twtest::typekeys("0/1/2026");
             QTest::mouseClick(d.after, Qt::LeftButton, {}, d.after->rect().center());
             QCoreApplication::processEvents();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        tw::setuserlocale(us);
        tw::ScriptedMsgBox notes;
        DateWindow d(QDate(2026, 12, 16));
        ASSERT_TRUE(twtest::activate(&d.w));
        way.in(d);
        ASSERT_EQ(QApplication::focusWidget(), d.box) << twtest::focusname();
        EXPECT_EQ(d.box->selectedText().toStdString(), "12/16/2026");
        twtest::typekeys("5");
        EXPECT_EQ(d.box->text().toStdString(), "5");
    }
}

}  // namespace
