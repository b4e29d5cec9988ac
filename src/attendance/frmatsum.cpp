#include "attendance/frmatsum.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "attendance/attendance.h"
#include "attendance/classmenus.h"
#include "attendance/periodgrid.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

namespace {

QDate todate(Date d)
{
    int y = 0, m = 0, dd = 0;
    splitdate(d, y, m, dd);
    return QDate(y, m, dd);
}

Date fromdate(const QDate& q)
{
    return dateof(q.year(), q.month(), q.day());
}

const QString limitmessage = QStringLiteral(
    "You have entered the maximum number of summary attendance periods allowed for this class.");

}  // namespace

frmAtsum::frmAtsum(int slot, QWidget* parent) : PortalDialog(parent), slot_(slot)
{
    setObjectName(QStringLiteral("frmAtsum"));
    setWindowTitle(QStringLiteral("Summary Attendance Portal"));
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    typpe = new QGroupBox(QStringLiteral("Summary Attendance Options"), this);
    named(typpe, "typpe");
    Summary = new QRadioButton(QStringLiteral("Summary--Range of Dates"), typpe);
    named(Summary, "Summary");
    Hand = new QRadioButton(QStringLiteral("Direct Entering of Att.Info"), typpe);
    named(Hand, "Hand");
    auto* tl = new QVBoxLayout(typpe);
    tl->addWidget(Summary);
    tl->addWidget(Hand);

    message = new QGroupBox(QStringLiteral("Message"), this);
    named(message, "message");
    auto* ml = new QVBoxLayout(message);
    auto label = [&](QWidget* owner, const char* name, const QString& text) {
        auto* l = new QLabel(text, owner);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    ml->addWidget(label(message, "labmessage", QStringLiteral("Please Choose an option for your Summary Attendance.")));
    ml->addWidget(label(message, "labrange", QStringLiteral(
        "1. Summary--Range. After you enter the starting and ending dates, the program will automatically "
        "calculate the number of Abs, Cuts, Notes, Lates and Exc each student has. You cannot edit this info.")));
    ml->addWidget(label(message, "Label5", QStringLiteral(
        "2. Direct Entering of Individual Attendance. If you prefer, you can manually enter each student's "
        "attendance.  After you enter a title for the attendance period and a 3 letter code, you then enter "
        "the number of absences for every student.")));

    summ = new QGroupBox(QStringLiteral("Attendance Summary"), this);
    named(summ, "summ");
    auto* sl = new QGridLayout(summ);
    termstart = new DateBox(summ);
    named(termstart, "termstart");
    termend = new DateBox(summ);
    named(termend, "termend");
    // A date read, and the first key that changes a date before it makes one within the days
    // taken. A date typed and not yet read (Escape straight after it) is a date changed too,
    // as long as it is there: one refused and put back is none (mayleave).
    for (DateBox* e : {termstart, termend}) {
        connect(e, &DateBox::dateChanged, this, [this] {
            datechanged = true;
            lockkind();
        });
        connect(e, &DateBox::typed, this, [this] { lockkind(); });
    }
    ok = new QPushButton(QStringLiteral("&Ok"), summ);
    named(ok, "ok");
    sl->addWidget(label(summ, "Label3", QStringLiteral("Please Enter the Starting  Date")), 0, 0);
    sl->addWidget(termstart, 0, 1);
    sl->addWidget(label(summ, "Label4", QStringLiteral("Please Enter the Ending Date")), 1, 0);
    sl->addWidget(termend, 1, 1);
    sl->addWidget(ok, 2, 1);

    ind = new QGroupBox(this);
    named(ind, "ind");
    auto* il = new QGridLayout(ind);
    Title = new QLineEdit(ind);
    named(Title, "Title");
    Title->setMaxLength(35);
    code = new QLineEdit(ind);
    named(code, "code");
    code->setMaxLength(3);
    il->addWidget(label(ind, "Label1", QStringLiteral("Title of  Attendance")), 0, 0);
    il->addWidget(Title, 0, 1);
    il->addWidget(label(ind, "Label2", QStringLiteral("Up to 3 Character Code")), 1, 0);
    il->addWidget(code, 1, 1);
    for (QLineEdit* e : {Title, code}) {
        guardtext(e);
        connect(e, &QLineEdit::textEdited, this, [this] {
            entered = true;
            lockkind();
        });
    }

    Grid1 = new FlexGrid(this);
    named(Grid1, "Grid1");
    Grid1->setColMaxLength(2, 5);  // the absences: a field of five characters in the class file
    Grid1->keyhook = [this](QKeyEvent* e) {
        if (kind != 1) {
            return !e->text().isEmpty() && e->text().at(0).isPrint();  // the counts are not typed
        }
        return false;  // the grid edits the cell itself
    };
    // A key the cell took is an entry; one it refused (a letter the class file lacks), or Tab on
    // the way out, changed nothing.
    connect(Grid1, &FlexGrid::CellEdited, this, [this](int row, int col) {
        fitcell(*Grid1, row, col);  // a count typed reads whole
        if (kind == 1) {
            typedgrid = true;
            another->setEnabled(true);
            lockkind();
        }
    });

    another = new QPushButton(QStringLiteral("&Another"), this);
    named(another, "another");
    Exits = new QPushButton(QStringLiteral("E&xit"), this);
    named(Exits, "Exits");
    cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    named(cancel, "cancel");
    enterpressesnodefault();  // Enter in a box presses no button
    connect(Hand, &QRadioButton::clicked, this, [this] {
        Hand_Click();
        // Chosen with an arrow key, the option takes the focus itself after this click: the
        // title box takes it back once the option is done.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (kind == 1 && Title->isVisible()) {
                    Title->setFocus(Qt::OtherFocusReason);
                }
            },
            Qt::QueuedConnection);
    });
    connect(Summary, &QRadioButton::clicked, this, [this] { Summary_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    connect(another, &QPushButton::clicked, this, [this] { another_Click(); });
    connect(Exits, &QPushButton::clicked, this, [this] { Exits_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    markwayout(cancel);

    auto* left = new QVBoxLayout;
    left->addWidget(typpe);
    left->addWidget(message);
    left->addWidget(summ);
    left->addWidget(ind);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(another);
    buttons->addWidget(Exits);
    buttons->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(Grid1, 1);
    right->addLayout(buttons);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 2);
    all->addLayout(right, 3);
    resize(1000, 560);

    opening();
}

ClassRec& frmAtsum::cls() const
{
    return classes[slot_];
}

void frmAtsum::opening()
{
    summ->hide();
    ind->hide();
    typpe->hide();
    message->hide();
    for (QRadioButton* r : {Summary, Hand}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    kind = 0;
    entered = datechanged = typedgrid = false;
    const ClassRec& c = cls();
    if (c.ndays < 1) {
        ind->show();
        Grid1->show();
        kind = 1;
    } else {
        const QDate first = todate(c.days[1].daydate), last = todate(c.days[c.ndays].daydate);
        for (DateBox* e : {termstart, termend}) {
            QSignalBlocker quiet(e);
            e->setrange(first, last);
        }
        {
            QSignalBlocker q1(termstart), q2(termend);
            termstart->setDate(first);
            termend->setDate(last);
        }
        typpe->show();
        message->show();
        Grid1->hide();
    }
    // Once shown, the options keep their place when a first key or date hides them, so the
    // boxes below stay under the pointer; a class without days never shows them.
    QSizePolicy keep = typpe->sizePolicy();
    keep.setRetainSizeWhenHidden(c.ndays >= 1);
    typpe->setSizePolicy(keep);
    handgrid();
    another->setEnabled(false);
    Title->clear();
    code->clear();
    // The keyboard starts the period here (Another disabled above would otherwise hand it on to
    // Exit): in the title box, or on the options while the kind is still to be chosen.
    if (kind == 1) {
        Title->setFocus();
    } else {
        Summary->setFocus();
    }
}

void frmAtsum::lockkind()
{
    typpe->hide();
}

void frmAtsum::handgrid()
{
    buildperiodgrid(*Grid1, cls(), nameid, PeriodGrid::hand);
    Grid1->setEditable(kind == 1);
}

void frmAtsum::rangegrid()
{
    buildperiodgrid(*Grid1, cls(), nameid, PeriodGrid::calculated);
    Grid1->setEditable(false);
}

void frmAtsum::Hand_Click()
{
    kind = 1;
    Grid1->show();
    ind->show();
    message->hide();
    summ->hide();
    handgrid();
    Title->setFocus();
}

void frmAtsum::Summary_Click()
{
    kind = 2;
    Grid1->show();
    summ->show();
    message->hide();
    ind->hide();
    rangegrid();
}

void frmAtsum::ok_Click()
{
    lockkind();
    const Date s = fromdate(termstart->date()), e = fromdate(termend->date());
    if (e < s) {
        // Refused: nothing here counts as entered or calculated, so neither Exit nor Another
        // stores the dates the teacher was just told are wrong (Exit asks about the changed
        // date instead, and Another waits for an Ok that counts).
        MsgBox(QStringLiteral("The start date must come befor the end date. Please Correct."), mb::Critical,
               QString::fromLatin1(noteteacher));
        another->setEnabled(false);
        return;
    }
    datechanged = false;
    entered = true;
    const ClassRec& c = cls();
    const int first = daysbetween(c.days[1].daydate, s) + 1;
    const int last = daysbetween(c.days[1].daydate, e) + 1;
    for (int r = 1; r <= c.nstudents && r < static_cast<int>(c.students.size()); ++r) {
        CodeCounts n = studentcounts(c.students[r], first, last);
        for (int k = 0; k < 6; ++k) {
            Grid1->setTextMatrix(r, 2 + k, QString::number(n[k]));
        }
        Grid1->setTextMatrix(r, 8, QString::number(n[0] + n[1] + n[3] + n[4]));
    }
    fitcolumns(*Grid1);  // every count reads whole
    another->setEnabled(true);
}

bool frmAtsum::checkgrid() const
{
    return !periodgridcounts(*Grid1, cls().nstudents);
}

void frmAtsum::entrymessage()
{
    periodentrymessage();
    if (Title->text().isEmpty()) {
        Title->setFocus();
    } else if (code->text().isEmpty()) {
        code->setFocus();
    } else {
        Grid1->setFocus();
        Grid1->setRow(1);
    }
}

bool frmAtsum::nothingtyped() const
{
    return !typedgrid && Title->text().isEmpty() && code->text().isEmpty();
}

bool frmAtsum::validhand()
{
    if (Title->text().isEmpty() || code->text().isEmpty() || checkgrid()) {
        entrymessage();
        return false;
    }
    return true;
}

void frmAtsum::store()
{
    ClassRec& c = cls();
    AttPeriodRec p;
    std::vector<PeriodValues> values(c.nstudents + 1);
    if (kind == 2) {
        p.kind = 2;
        p.startdate = perioddatetext(fromdate(termstart->date()));
        p.enddate = perioddatetext(fromdate(termend->date()));
        for (int s = 1; s <= c.nstudents; ++s) {
            auto cell = [&](int col) { return toclass(Grid1->TextMatrix(s, col)); };
            values[s] = {cell(2), cell(7), cell(3) + "/" + cell(4) + "/" + cell(5) + "/" + cell(6) + "/"};
        }
    } else {
        p.kind = 1;
        p.title = toclass(Title->text());
        p.code = toclass(code->text());
        for (int s = 1; s <= c.nstudents; ++s) {
            values[s] = {toclass(Grid1->TextMatrix(s, 2)), toclass(Grid1->TextMatrix(s, 3)), noperiodcounts};
        }
    }
    addperiod(c, p, values);
    if (kind == 2 && datechanged) {
        periodsummary(c);  // counts never older than the dates stored
    }
    slotmenus(slot_);
    entered = false;
}

void frmAtsum::another_Click()
{
    if (cls().nperiods >= maxperiods) {
        MsgBox(limitmessage, mb::Critical, QString::fromLatin1(noteteacher));
        return;
    }
    if (kind == 1) {
        if (nothingtyped()) {
            return;
        }
        if (!validhand()) {
            return;
        }
    }
    const int stored = kind;
    store();
    opening();
    if (stored == 1 && kind == 0) {
        // The next period by hand, as the one just stored: the keyboard is in its title box, and
        // the options stay open to choose a range instead until something is entered.
        Hand->setChecked(true);
        Hand_Click();
    }
}

void frmAtsum::Exits_Click()
{
    if (kind == 1) {
        if (nothingtyped()) {
            closing_ = true;
            close();
            return;
        }
        if (!validhand()) {
            return;
        }
        entered = true;
    } else if (datechanged) {
        close();  // the way out asks about the date, as Escape and the close box do
        return;
    }
    if (entered) {
        if (cls().nperiods >= maxperiods) {
            MsgBox(limitmessage, mb::Critical, QString::fromLatin1(noteteacher));
        } else {
            store();
        }
    }
    closing_ = true;
    close();
}

bool frmAtsum::mayleave()
{
    if (!closing_ && kind != 1 && (datechanged || termstart->pending() || termend->pending())) {
        // A date changed and not counted: abandoning the period is what the teacher agrees to.
        if (MsgBox(QStringLiteral("You changed a date but didn't press OK. Do you want to abandon your summary?"),
                   mb::YesNo, QString::fromLatin1(noteteacher)) != mb::Yes) {
            return false;
        }
        entered = datechanged = typedgrid = false;
    } else if (!closing_) {
        // A hand entry asks once anything is typed: counts typed with the title still empty are
        // the teacher's work too.
        const bool typed = kind == 1 ? !nothingtyped() : entered;
        if (typed &&
            MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"), mb::YesNo | mb::Question,
                   QStringLiteral("CANCEL")) != mb::Yes) {
            return false;
        }
    }
    closing_ = false;
    return true;
}

}  // namespace tw
