/*
 * A dialog for choosing the first and last month of a class's attendance range with arrow buttons,
 * applied on OK. The constructor works out the opening range, either from the class's existing
 * days or from its term start and end dates, and copies it into choice. The arrows move choice one
 * month at a time, and showchoice redraws the month boxes and year labels. OKButton_Click checks
 * choice. For a class without days it builds them; otherwise it confirms any lost months, then
 * moves the days and the register's codes. Either way it refreshes the slot's menus before
 * accepting, and a refused or cancelled OK puts choice back to the opening range.
 */
#include "attendance/frmatset.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "attendance/classmenus.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/locale.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

// The month and year of a term date, or of today when it is blank or not a date.
void monthof(const Text& term, const ClassDates& dates, int& month, int& year)
{
    Date d = 0;
    // The blank test comes before reading. A blank term and an unreadable one both fall through to
    // today's month and year.
    if (!trim(term).empty() && dates.read(term, d)) {
        int day = 0;
        // Only the month and year are wanted, so the day is dropped.
        splitdate(d, year, month, day);
        return;
    }
    QDate today = QDate::currentDate();
    month = today.month();
    year = today.year();
}

}  // namespace

// slot_ indexes the global classes table. codes_ may be null, and then no working copy of codes is
// reloaded or moved on OK.
frmatset::frmatset(int slot, CodeTable* codes, QWidget* parent)
    : PortalDialog(parent), slot_(slot), codes_(codes)
{
    setObjectName(QStringLiteral("frmatset"));
    setWindowTitle(QStringLiteral("Attendance Settings Portal"));
    auto* grid = new QGridLayout(this);
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // The arrows alone change a month: its box shows the month chosen and takes no typing, so
    // that nothing typed stands there that OK would not read. Nor does it take the keyboard
    // (Tab or a click), where every key would be refused without a word.
    auto box = [&](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // The box's base colour becomes the window colour, so the read-only box does not look like
        // one that takes typing.
        QPalette shown = e->palette();
        shown.setColor(QPalette::Base, shown.color(QPalette::Window));
        e->setPalette(shown);
        return e;
    };
    grid->addWidget(label("Label2", QStringLiteral("What is the first month you will be taking attendance?")), 0, 0, 1, 4);
    Command1 = button("Command1", "<<");
    startmonth = box("startmonth");
    startyear = label("startyear", {});
    Command2 = button("Command2", ">>");
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(startmonth, 1, 1);
    grid->addWidget(startyear, 1, 2);
    grid->addWidget(Command2, 1, 3);
    grid->addWidget(label("Label1", QStringLiteral("What is the last month you will be  taking attendance?")), 2, 0, 1, 4);
    Command3 = button("Command3", "<<");
    endmonth = box("endmonth");
    endyear = label("endyear", {});
    Command4 = button("Command4", ">>");
    grid->addWidget(Command3, 3, 0);
    grid->addWidget(endmonth, 3, 1);
    grid->addWidget(endyear, 3, 2);
    grid->addWidget(Command4, 3, 3);
    startlabel = label("startlabel", {});
    endlabel = label("endlabel", {});
    grid->addWidget(startlabel, 4, 0, 1, 4);
    grid->addWidget(endlabel, 5, 0, 1, 4);
    OKButton = button("OKButton", "OK");
    // As the default button, OK is what Enter presses in this dialog.
    OKButton->setDefault(true);
    CancelButton = button("CancelButton", "Cancel");
    grid->addWidget(OKButton, 6, 2);
    grid->addWidget(CancelButton, 6, 3);

    // Command1 and Command2 step the first month, Command3 and Command4 the last; -1 goes back a
    // month and 1 goes forward.
    connect(Command1, &QPushButton::clicked, this, [this] { step(true, -1); });
    connect(Command2, &QPushButton::clicked, this, [this] { step(true, 1); });
    connect(Command3, &QPushButton::clicked, this, [this] { step(false, -1); });
    connect(Command4, &QPushButton::clicked, this, [this] { step(false, 1); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    const ClassRec& c = classes[slot_];
    // A class that already has days takes its range from them. Only a class without days falls
    // back to its term dates.
    if (c.ndays > 0) {
        opening_ = daysrange(c);
    } else {
        const ClassDates dates(c);
        monthof(c.termstart, dates, opening_.firstmonth, opening_.firstyear);
        monthof(c.termend, dates, opening_.lastmonth, opening_.lastyear);
    }
    // opening_ stays as found. It feeds the "Original" labels, the reset on a refused OK, and the
    // rangechanged test.
    choice = opening_;
    showchoice();
    startlabel->setText(QStringLiteral("Original Starting Date is ") + monthname(opening_.firstmonth) +
                        QLatin1Char(' ') + QString::number(opening_.firstyear));
    endlabel->setText(QStringLiteral("Original Ending Date is ") + monthname(opening_.lastmonth) +
                      QLatin1Char(' ') + QString::number(opening_.lastyear));
}

void frmatset::showchoice()
{
    startmonth->setText(monthname(choice.firstmonth));
    startyear->setText(QString::number(choice.firstyear));
    endmonth->setText(monthname(choice.lastmonth));
    endyear->setText(QString::number(choice.lastyear));
}

// stepmonth moves the chosen end's month by `by` and carries the year with it; the boxes are
// redrawn after every step.
void frmatset::step(bool first, int by)
{
    if (first) {
        stepmonth(choice.firstmonth, choice.firstyear, by);
    } else {
        stepmonth(choice.lastmonth, choice.lastyear, by);
    }
    showchoice();
}

void frmatset::OKButton_Click()
{
    ClassRec& c = classes[slot_];
    const Date s = choice.first(), e = choice.end();
    // A refusal puts both ends back to the opening months, so the arrows start over from the
    // original range.
    auto refuse = [this] {
        choice = opening_;
        showchoice();
    };
    // An end equal to the start is refused too, not only one before it.
    if (e <= s) {
        MsgBox(QStringLiteral("The start date must precede the end date"), mb::OKOnly,
               QString::fromLatin1(noteteacher));
        refuse();
        return;
    }
    // A range whose end lies 32768 or more after its start is refused; 32767 itself passes.
    if (e - s > 32767) {
        MsgBox(QStringLiteral("The attendance range may not be longer than 32767 days."), mb::OKOnly,
               QString::fromLatin1(noteteacher));
        refuse();
        return;
    }
    // A class without days has no stored months to lose, so nothing is asked. The days are made
    // for choice and the register's copy of the codes is reloaded from the class.
    if (c.ndays <= 0) {
        makedays(c, choice);
        if (codes_) {
            *codes_ = loadcodes(c);
        }
        // The class has days from now on, whatever becomes of the register that asked for them.
        slotmenus(slot_);
        accept();
        return;
    }
    // One question for one OK: agreeing to lose the earlier months agrees to the new range as
    // chosen, its earlier end too; the later months are asked about when the start stays put.
    const QString title = QStringLiteral("Note to the teacher");
    // When both ends change so that months are lost at each, only the earlier months are asked
    // about; an OK there covers the later loss as well.
    if (losesearlier(c, choice)) {
        if (MsgBox(QStringLiteral("You are starting at a later month; the information for the earlier month(s) will be lost."),
                   mb::OKCancel | mb::Exclamation, title) != mb::OK) {
            refuse();
            return;
        }
    } else if (loseslater(c, choice) &&
               MsgBox(QStringLiteral("You are ending at an earlier month; the information for the later month(s) will be lost."),
                      mb::OKCancel | mb::Exclamation, title) != mb::OK) {
        refuse();
        return;
    }
    // The codes are moved before changerange is applied to the class.
    if (codes_) {
        movecodes(c, choice, *codes_);
    }
    // This flag is set only on this path. It stays false when OK kept the opening months, and the
    // register reads it after the dialog closes.
    rangechanged = !(choice == opening_);
    changerange(c, choice);
    slotmenus(slot_);
    accept();
}

}  // namespace tw
