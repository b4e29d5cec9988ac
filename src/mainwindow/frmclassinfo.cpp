/*
 * Edits one class's description, school, room, time/period, teacher and term dates. The
 * constructor builds five length-limited boxes and two TermDate widgets, fixes the tab order and
 * ties user edits to changedmark. It then calls Form_Load, which records the current slot in
 * slot_, fills every field and clears the mark. Exit writes the fields back only when something
 * was marked, and mayleave asks before anything entered is discarded.
 */
#include "mainwindow/frmclassinfo.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/text.h"
#include "mainwindow/termdate.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

namespace {

QLineEdit* box(QWidget* parent, const char* name, int limit)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // limit caps what can be typed, for example 6 characters for room and 30 for description.
    e->setMaxLength(limit);
    guardtext(e);
    return e;
}

// Trailing blanks are dropped for display, and stored text is trimmed after conversion, so padding
// around a field never reaches the record.
QString shown(const Text& t) { return fromclass(rtrim(t)); }
Text stored(const QString& s) { return Text(trim(toclass(s))); }

}  // namespace

frmclassinfo::frmclassinfo(QWidget* parent) : PortalDialog(parent)
{
    setObjectName(QStringLiteral("frmclassinfo"));
    setWindowTitle(QStringLiteral("Class Information Portal"));
    auto* frame = new QGroupBox(QStringLiteral("Enter the Desired Information"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    description = box(frame, "description", 30);
    school = box(frame, "school", 30);
    room = box(frame, "room", 6);
    timed = box(frame, "timed", 15);
    teacher = box(frame, "teacher", 20);
    // Each TermDate is built inside its own plain widget, and that container is what the form row
    // holds.
    auto* startbox = new QWidget(frame);
    start = new TermDate(startbox, QStringLiteral("tempstart"), QStringLiteral("termstart"));
    auto* endbox = new QWidget(frame);
    end = new TermDate(endbox, QStringLiteral("tempend"), QStringLiteral("termend"));

    for (QWidget* w : {static_cast<QWidget*>(description), static_cast<QWidget*>(school)}) {
        w->setMinimumWidth(260);
    }
    auto* form = new QFormLayout(frame);
    // row returns the label so each term date can keep it through setlabel.
    auto row = [&](const char* label, QWidget* field, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(label), frame);
        l->setBuddy(buddy);
        form->addRow(l, field);
        return l;
    };
    row("&Description of Class", description, description);
    row("&School", school, school);
    row("&Room", room, room);
    row("Ti&me/Period", timed, timed);
    row("&Teacher's Name", teacher, teacher);
    // The label's buddy is the date's text box, so its mnemonic moves focus to where the date is
    // typed.
    start->setlabel(row("Term St&art Date", startbox, start->text()));
    end->setlabel(row("Term &End Date", endbox, end->text()));

    exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setDefault(true);
    cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame);
    all->addLayout(buttons);

    setTabOrder(description, school);
    setTabOrder(school, room);
    setTabOrder(room, timed);
    setTabOrder(timed, teacher);
    setTabOrder(teacher, start->text());
    // Each date's text box comes before its picker, so Tab reaches the typed date first.
    setTabOrder(start->text(), start->picker());
    setTabOrder(start->picker(), end->text());
    setTabOrder(end->text(), end->picker());
    setTabOrder(end->picker(), exit);
    setTabOrder(exit, cancel);

    // A change the teacher makes to a text marks it; a key that changes nothing (Tab, Shift+Tab,
    // a key that only moves, Shift pressed for a capital that the box then refuses) does not.
    auto mark = [this] { changedmark = 1; };
    // textEdited fires only on user edits and not on setText, so filling the boxes in Form_Load
    // marks nothing.
    for (QLineEdit* e : {description, school, room, teacher, timed}) {
        connect(e, &QLineEdit::textEdited, this, mark);
    }
    // Passing through a term date is no change: only a date picked or typed is.
    for (TermDate* d : {start, end}) {
        connect(d, &TermDate::worked, this, mark);
    }
    // Exit goes through exit_Click so the fields are stored before the dialog is accepted.
    connect(exit, &QPushButton::clicked, this, [this] { exit_Click(); });
    connect(cancel, &QPushButton::clicked, this, &frmclassinfo::reject);
    markwayout(cancel);
    // Form_Load runs last, after every widget exists and is connected.
    Form_Load();
}

void frmclassinfo::Form_Load()
{
    // The slot is captured once here, and exit_Click writes to this slot, not to whatever class is
    // current later.
    slot_ = workslot();
    const ClassRec& c = classes[slot_];
    const ClassDates dates(c);
    start->show(fromclass(c.termstart), dates);
    end->show(fromclass(c.termend), dates);
    room->setText(shown(c.room));
    timed->setText(shown(c.timeperiod));
    teacher->setText(shown(c.teacher));
    description->setText(shown(c.description));
    school->setText(shown(c.school));
    // Clearing the mark after filling means only later edits count.
    changedmark = 0;
}

void frmclassinfo::exit_Click()
{
    // With no mark the record and its changed flag are left untouched, and the dialog still closes
    // accepted.
    if (changedmark == 1) {
        // The portal edits the class it was opened for, even if another became current.
        ClassRec& c = classes[slot_];
        c.school = stored(school->text());
        c.teacher = stored(teacher->text());
        c.termstart = stored(start->value());
        c.termend = stored(end->value());
        c.room = stored(room->text());
        c.timeperiod = stored(timed->text());
        c.description = stored(description->text());
        c.changed = -1;
    }
    accept();
}

bool frmclassinfo::mayleave()
{
    // A term date typed and not yet read is data entered too; one refused and put back is not.
    if (changedmark == 1 || start->picker()->pending() || end->picker()->pending()) {
        int a = MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"),
                       mb::YesNo | mb::Question, QStringLiteral("CANCEL"));
        // Only an answer of No keeps the dialog open; any other answer lets it close.
        if (a == mb::No) {
            return false;
        }
    }
    return true;
}

void showclassinfo()
{
    // The active window becomes the parent.
    frmclassinfo dlg(QApplication::activeWindow());
    showmodal(dlg);
}

}  // namespace tw
