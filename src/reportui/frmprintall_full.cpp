/*
 * Builds the Full Class tab and shows only the frames that the chosen printout needs. fullclick
 * hides every optional frame through resetfull and then reveals the ones for the option;
 * sorttypeclick does the same inside the roll book's sort frame. loadtitles and fillatt refill the
 * title and period lists from the watched class through relist, so earlier choices survive. The
 * attendance range lives in frommonth/fromyear and tomonth/toyear. followmonths clamps it into the
 * class's range, the arrow buttons step it, and each change is followed by showmonths and the
 * matching arrow update so that the fields and arrows agree.
 */
#include "reportui/frmprintall.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "attendance/attendance.h"
#include "core/dates.h"
#include "core/records.h"
#include "core/text.h"
#include "platform/datebox.h"
#include "platform/locale.h"
#include "platform/textcodec.h"
#include "reportui/frmprintall_parts.h"

// The Full Class tab: its options, the title and period lists, the month range and the roll
// book's order.
namespace tw {

using namespace printparts;

void frmprintall::buildfull(QVBoxLayout* left)
{
    // Full Class
    optionframe(0, "Choose Option", left,
                {{&allgrades, "allgrades", "All Grades"},
                 {&missing, "missing", "Missing Grades"},
                 {&rollbook, "rollbook", "Roll Book"},
                 {&rollbookTitle, "rollbookTitle", "Roll Book-Full Titles"},
                 {&allatt, "allatt", "Daily Attendance by month"},
                 {&attfullone, "attfullone", "One Summary Attendance"},
                 {&onegrade, "onegrade", "One Grade"},
                 {&allattsumm, "allattsumm", "All Summary Attendance"}},
                &frmprintall::fullclick);
    // One Title frame holds both the period list and the title list; fullclick shows at most one
    // of them.
    Title = frame(this, "Title", "");
    lstatt = list(Title, "lstatt", false);
    lsttitle = list(Title, "lsttitle", false);
    Title->layout()->addWidget(lstatt);
    Title->layout()->addWidget(lsttitle);
    FrameAtt = frame(this, "FrameAtt", "Monthly Attendance");
    {
        auto* l = FrameAtt->layout();
        l->addWidget(new QLabel("What is the first month you want to print attendance for?", FrameAtt));
        auto* r1 = new QHBoxLayout;
        Command1 = button(FrameAtt, r1, "Command1", "<");
        startmonth = new QLineEdit(FrameAtt);
        startmonth->setObjectName("startmonth");
        strtyear = new QLineEdit(FrameAtt);
        strtyear->setObjectName("strtyear");
        r1->addWidget(startmonth);
        r1->addWidget(strtyear);
        Command2 = button(FrameAtt, r1, "Command2", ">");
        static_cast<QVBoxLayout*>(l)->addLayout(r1);
        l->addWidget(new QLabel("What is the last month you want to print attendance for?", FrameAtt));
        auto* r2 = new QHBoxLayout;
        Command3 = button(FrameAtt, r2, "Command3", "<");
        endmonth = new QLineEdit(FrameAtt);
        endmonth->setObjectName("endmonth");
        enyear = new QLineEdit(FrameAtt);
        enyear->setObjectName("enyear");
        r2->addWidget(endmonth);
        r2->addWidget(enyear);
        Command4 = button(FrameAtt, r2, "Command4", ">");
        static_cast<QVBoxLayout*>(l)->addLayout(r2);
        // The month fields are for display only; the arrow buttons are the only way to change
        // them.
        for (QLineEdit* e : {startmonth, strtyear, endmonth, enyear}) {
            e->setReadOnly(true);
        }
    }
    sort = frame(this, "sort", "Roll Book Print Options");
    sorttype = frame(sort, "sorttype", "Sort Option");
    sort->layout()->addWidget(sorttype);
    {
        QLayout* l = sorttype->layout();
        sort_None = option(sorttype, l, "sort_None", "None");
        all_date = option(sorttype, l, "all_date", "By Date - ALL");
        some_date = option(sorttype, l, "some_date", "By Date - Select");
        all_type = option(sorttype, l, "all_type", "By Type - All");
        some_type = option(sorttype, l, "some_type", "By Type - Select");
    }
    ttype = frame(sort, "ttype", "Types");
    List4 = list(ttype, "List4", true);
    ttype->layout()->addWidget(List4);
    sort->layout()->addWidget(ttype);
    date_range = frame(sort, "date_range", "Date Range");
    datestart = new DateBox(date_range);
    datestart->setObjectName("datestart");
    dateend = new DateBox(date_range);
    dateend->setObjectName("dateend");
    date_range->layout()->addWidget(datestart);
    date_range->layout()->addWidget(dateend);
    sort->layout()->addWidget(date_range);
    Frame4 = frame(this, "Frame4", "");
    printcode = check(Frame4, Frame4->layout(), "printcode", "Print Code Details");
    attcom = frame(this, "attcom", "");
    attendance = check(attcom, attcom->layout(), "attendance", "Att. Summary  (Total Abs/Late)");
    comments = check(attcom, attcom->layout(), "comments", "Comments");
    sortgrade = frame(this, "sortgrade", "Sort Options");
    highlow = option(sortgrade, sortgrade->layout(), "highlow", "Rank - High to Low");
    lowhigh = option(sortgrade, sortgrade->layout(), "lowhigh", "Rank - Low to High");
    none = option(sortgrade, sortgrade->layout(), "none", "None");
    // Starting on None means the rank options always have one choice checked.
    none->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(Title), static_cast<QWidget*>(FrameAtt),
                       static_cast<QWidget*>(sort), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(attcom), static_cast<QWidget*>(sortgrade)}) {
        left->addWidget(w);
    }
    // The clicked button is captured so that one handler can tell the five sort options apart.
    for (QRadioButton* o : {sort_None, all_date, some_date, all_type, some_type}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { sorttypeclick(o); });
    }
    // Each arrow moves one end of the range, refreshes all four fields and re-evaluates only that
    // end's arrows; the other end's arrows compare only its own month with the fixed bounds, so
    // they cannot change.
    connect(Command1, &QPushButton::clicked, this, [this] {
        stepmonth(frommonth, fromyear, -1);
        showmonths();
        startarrows();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        stepmonth(frommonth, fromyear, 1);
        showmonths();
        startarrows();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        stepmonth(tomonth, toyear, -1);
        showmonths();
        endarrows();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        stepmonth(tomonth, toyear, 1);
        showmonths();
        endarrows();
    });
}

void frmprintall::resetfull()
{
    // The caption is cleared because attfullone and onegrade set it to "Titles" and the other
    // options show the frame without one.
    Title->setTitle(QString());
    for (QWidget* w : {static_cast<QWidget*>(Title), static_cast<QWidget*>(sortgrade),
                       static_cast<QWidget*>(sort), static_cast<QWidget*>(FrameAtt),
                       static_cast<QWidget*>(lstatt), static_cast<QWidget*>(lsttitle),
                       static_cast<QWidget*>(attcom), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(choose), static_cast<QWidget*>(clear)}) {
        w->hide();
    }
}

void frmprintall::fullclick(QRadioButton* o)
{
    // Hiding everything first keeps frames from a previously chosen option from staying on screen.
    resetfull();
    if (o == allgrades) {
        Title->show();
        attcom->show();
        Frame4->show();
    } else if (o == missing || o == allattsumm) {
        Title->show();
    } else if (o == rollbook || o == rollbookTitle) {
        // setChecked does not emit clicked, so sorttypeclick is called directly to hide the types
        // and date frames for None.
        sort_None->setChecked(true);
        sorttypeclick(sort_None);
        sort->show();
        Frame4->show();
    } else if (o == allatt) {
        FrameAtt->show();
    } else if (o == attfullone) {
        Title->setTitle("Titles");
        Title->show();
        lstatt->show();
    } else if (o == onegrade) {
        Title->setTitle("Titles");
        Title->show();
        sortgrade->show();
        lsttitle->show();
    }
}

void frmprintall::sorttypeclick(QRadioButton* o)
{
    // Neither None nor all dates needs a choice, so both sub-frames are hidden.
    if (o == sort_None || o == all_date) {
        ttype->hide();
        date_range->hide();
    } else if (o == some_type) {
        date_range->hide();
        ttype->show();
    } else if (o == some_date) {
        ttype->hide();
        date_range->show();
        // The range is filled with the dates of the first and last titles: with ntitles 3,
        // titles[1] and titles[3] are read.
        const ClassRec& c = watchedclass();
        QDate a, b;
        // a and b stay invalid unless both dates are read, so any failure lands in the branch
        // below.
        Date da = 0, db = 0;
        if (const ClassDates dates(c); c.ntitles > 0 && dates.read(trim(c.titles[1].itemdate), da) &&
            dates.read(trim(c.titles[c.ntitles].itemdate), db)) {
            a = qdate(da);
            b = qdate(db);
        }
        // With no titles, or a date that cannot be read, there is no range to offer: the frame is
        // hidden again and all dates is checked instead.
        if (!a.isValid() || !b.isValid()) {
            date_range->hide();
            all_date->setChecked(true);
        } else {
            datestart->setDate(a);
            dateend->setDate(b);
        }
    }
}

void frmprintall::loadtitles()
{
    const ClassRec& c = watchedclass();
    std::vector<Row> rows;
    // Titles are counted from 1. Each row is keyed by titlerow, so a chosen title stays chosen by
    // identity when the list is rebuilt.
    for (int i = 1; i <= titlesize(c); ++i) {
        rows.push_back({titlerow(c, i), fromclass(trim(c.titles[i].title))});
    }
    relist(lsttitle, rows);
}

void frmprintall::fillatt()
{
    const ClassRec& c = watchedclass();
    std::vector<Row> rows;
    // The bound on periods.size() keeps the index inside the vector even if nperiods counts more.
    for (int i = 1; i <= c.nperiods && i < static_cast<int>(c.periods.size()); ++i) {
        rows.push_back({periodrow(c, i), fromclass(trim(c.periods[i].title))});
    }
    relist(lstatt, rows);
}

void frmprintall::showmonths()
{
    startmonth->setText(monthname(frommonth));
    strtyear->setText(QString::number(fromyear));
    endmonth->setText(monthname(tomonth));
    enyear->setText(QString::number(toyear));
}

void frmprintall::followmonths()
{
    const MonthRange r = daysrange(watchedclass());
    // A first month of 0 means the class gives no range: all four arrows are turned off and the
    // stored months are left untouched.
    if (r.firstmonth == 0) {
        for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
            b->setEnabled(false);
        }
        return;
    }
    firstmonth = static_cast<Integer>(r.firstmonth);
    firstyear = static_cast<Integer>(r.firstyear);
    lastmonth = static_cast<Integer>(r.lastmonth);
    lastyear = static_cast<Integer>(r.lastyear);
    // Months become one running count, year*12 + month - 1; month 3 of year 5 gives 62, and 62/12
    // = 5 with 62%12+1 = 3 turns it back.
    const int first = firstyear * 12 + firstmonth - 1, last = lastyear * 12 + lastmonth - 1;
    // None chosen yet: the whole range.
    auto within = [first, last](Integer& month, Integer& year, int none) {
        // A month of 0 means no choice yet, so the start takes the first month and the end the
        // last. Otherwise the count is clamped into the range: with the range 62..70, 75 becomes
        // 70, that is month 11 of year 5. The std::max keeps the upper bound no lower than the
        // lower one, as std::clamp requires.
        const int at = std::clamp(month == 0 ? none : year * 12 + month - 1, first, std::max(first, last));
        year = static_cast<Integer>(at / 12);
        month = static_cast<Integer>(at % 12 + 1);
    };
    within(frommonth, fromyear, first);
    within(tomonth, toyear, last);
    // The months can move here, so the fields and both pairs of arrows are refreshed.
    showmonths();
    startarrows();
    endarrows();
}

void frmprintall::startarrows()
{
    // An arrow is off when its month already sits on the bound it would step past: back at the
    // first month, forward at the last.
    Command1->setEnabled(!(frommonth == firstmonth && fromyear == firstyear));
    Command2->setEnabled(!(frommonth == lastmonth && fromyear == lastyear));
}

void frmprintall::endarrows()
{
    Command3->setEnabled(!(tomonth == firstmonth && toyear == firstyear));
    Command4->setEnabled(!(tomonth == lastmonth && toyear == lastyear));
}

}  // namespace tw
