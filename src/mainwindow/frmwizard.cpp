/*
 * Builds an eight-page wizard in a stacked widget, one group box per page numbered 1 to 8, and
 * steps through the pages with page_. showstep sets the buttons, the shown page and the focus for
 * the current number. Entries stay in the boxes until update copies them into classes[slot_], with
 * slot_ read from workslot() by Form_Load. update runs when Finish moves past page 8, or when
 * Continue on page 8 opens the add-student portal. Page 4 is the only gate: Next stays disabled
 * until last name, first name and ID hold more than blanks, and the two names share a limit of
 * namelimit characters.
 */
#include "mainwindow/frmwizard.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/text.h"
#include "mainwindow/portals.h"
#include "mainwindow/termdate.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

namespace {

// The wizard's picture: a class register with a pencil.
QPixmap wizardpicture()
{
    // Painted at run time into a transparent 96 by 96 pixmap, so no image file is needed.
    QPixmap pm(96, 96);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 140));
    p.drawRoundedRect(10, 8, 64, 80, 6, 6);
    p.setBrush(Qt::white);
    p.drawRect(18, 16, 48, 64);
    p.setPen(QPen(QColor(30, 80, 140), 2));
    // Five ruled lines, at y = 26, 36, 46, 56 and 66.
    for (int y = 26; y < 76; y += 10) {
        p.drawLine(22, y, 62, y);
    }
    p.setPen(QPen(QColor(220, 160, 30), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(58, 78, 86, 34);
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(56, 82, 58, 78);
    return pm;
}

// Every box in the wizard is made here: a positive limit sets its maximum length, 0 leaves it
// unlimited (as for email), and each box is put under guardtext.
QLineEdit* box(QWidget* parent, const char* name, int limit)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (limit > 0) {
        e->setMaxLength(limit);
    }
    guardtext(e);
    return e;
}

QLabel* words(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Blank means empty after Qt's own trimming, so a box holding only spaces does not count as
// filled.
bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

// Length after conversion to the class file's encoding and trimming on both sides; namechanged
// uses it to share the name limit.
int trimmedlength(const QLineEdit* e) { return static_cast<int>(trim(toclass(e->text())).size()); }

// The three conversions differ only in trimming: asname trims the right side, asinfo both sides,
// astyped neither.
Text asname(const QLineEdit* e) { return Text(rtrim(toclass(e->text()))); }
Text asinfo(const QLineEdit* e) { return Text(trim(toclass(e->text()))); }
Text astyped(const QLineEdit* e) { return toclass(e->text()); }

}  // namespace

frmWizard::frmWizard(QWidget* parent) : PortalDialog(parent)
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Start a New Class Wizard"));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // Pages are added in order 1 to 8 and frames_ is indexed by page number, so frames_[0] stays
    // null and framecontrol(page_) finds the right page.
    auto frame = [this](int n, const char* caption) {
        auto* g = new QGroupBox(QString::fromLatin1(caption), pages_);
        g->setObjectName(QStringLiteral("framecontrol%1").arg(n));
        frames_[static_cast<std::size_t>(n)] = g;
        pages_->addWidget(g);
        return g;
    };

    // 1: welcome
    QGroupBox* g = frame(1, "Welcome");
    auto* v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral(
        "Welcome to the Start a New Class Wizard.\n\nThe Wizard will help you start a new class: "
        "a short description of the class, the class information, and your first student. "
        "Only the first student's name and ID are required; everything else may be entered now "
        "or later.\n\nPress Next to begin.")));
    v->addStretch();

    // 2: the description
    g = frame(2, "Class Information (Optional)");
    v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral(
        "First we will ask you to enter a brief description of this class, up to 30 characters "
        "(e.g., Math 201 - Programming)")));
    description = box(g, "description", 30);
    v->addWidget(description);
    v->addWidget(words(g, QStringLiteral(
        "On the next page you may enter the class information: your name, the term's dates, the "
        "time or period, the room and the school. It is printed at the top of your reports and "
        "may be changed at any time through Class Information.")));
    v->addStretch();

    // 3: the class information
    g = frame(3, "Class Information (Optional)");
    auto* form = new QFormLayout(g);
    teacher = box(g, "teacher", 20);
    auto* startbox = new QWidget(g);
    start = new TermDate(startbox, QStringLiteral("tempstart"), QStringLiteral("termstart"));
    auto* endbox = new QWidget(g);
    end = new TermDate(endbox, QStringLiteral("tempend"), QStringLiteral("termend"));
    timed = box(g, "timed", 15);
    room = box(g, "room", 6);
    school = box(g, "school", 30);
    form->addRow(QStringLiteral("School"), school);
    form->addRow(QStringLiteral("Teacher's Name"), teacher);
    form->addRow(QStringLiteral("Term Start Date"), startbox);
    form->addRow(QStringLiteral("Term End Date"), endbox);
    form->addRow(QStringLiteral("Time/Period"), timed);
    form->addRow(QStringLiteral("Room"), room);
    setTabOrder(school, teacher);
    setTabOrder(teacher, start->text());
    setTabOrder(start->text(), start->picker());
    setTabOrder(start->picker(), end->text());
    setTabOrder(end->text(), end->picker());
    setTabOrder(end->picker(), timed);
    setTabOrder(timed, room);

    // 4: the first student
    g = frame(4, "Student Information (Required)");
    v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral(
        "This is the only required step. Enter the first student's last name, first name and "
        "ID. The ID must be unique for each student (up to 12 characters).\n"
        "(If your school uses only ID numbers, enter a dash [ - ] for first and last names.)")));
    form = new QFormLayout;
    // Each name box starts one short of the shared limit, at 29 characters; namechanged then
    // adjusts both limits as text is typed.
    Lname = box(g, "Lname", namelimit - 1);
    fname = box(g, "fname", namelimit - 1);
    id = box(g, "id", 12);
    form->addRow(QStringLiteral("Last Name"), Lname);
    form->addRow(QStringLiteral("First Name"), fname);
    form->addRow(QStringLiteral("ID"), id);
    v->addLayout(form);
    v->addStretch();

    // 5: the offer to skip
    g = frame(5, "Optional Information");
    v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral(
        "You may now enter the student's supplementary information (phone numbers, date of "
        "birth, parent's name, e-mail and address). Press Next to enter it now, or Skip to "
        "enter it later through the roster.")));
    v->addStretch();

    // 6: supplementary information
    g = frame(6, "Supplementary Information (Optional)");
    v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral("You may now enter additional information about the student.")));
    form = new QFormLayout;
    phone = box(g, "phone", 14);
    birth = box(g, "birth", 14);
    ptname = box(g, "ptname", 30);
    Text2 = box(g, "Text2", 14);
    email = box(g, "email", 0);
    form->addRow(QStringLiteral("Phone Number"), phone);
    form->addRow(QStringLiteral("Date of Birth"), birth);
    form->addRow(QStringLiteral("Parent's Full Name"), ptname);
    form->addRow(QStringLiteral("Parent's Work Phone Number"), Text2);
    form->addRow(QStringLiteral("E-Mail Address"), email);
    v->addLayout(form);
    v->addStretch();

    // 7: address
    g = frame(7, "Student's Address (Optional)");
    v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral(
        "The final piece of information you may enter here is the student's address.")));
    form = new QFormLayout;
    address = box(g, "address", 50);
    city = box(g, "city", 15);
    state = box(g, "state", 2);
    zipcode = box(g, "zipcode", 10);
    form->addRow(QStringLiteral("Street Address"), address);
    form->addRow(QStringLiteral("City"), city);
    form->addRow(QStringLiteral("State"), state);
    form->addRow(QStringLiteral("Zip Code"), zipcode);
    v->addLayout(form);
    v->addWidget(words(g, QStringLiteral(
        "Other information about the student (comments) is entered later through the roster's "
        "comment command.")));
    v->addStretch();

    // 8: finished
    g = frame(8, "Finished");
    v = new QVBoxLayout(g);
    v->addWidget(words(g, QStringLiteral(
        "Your new class has been started with its first student.\n\nPress Continue to add the "
        "remaining students now; you will then be led to saving the class file.\n\nPress Finish "
        "to save the class file now; students may be added later through the roster's Add "
        "Student command.")));
    v->addStretch();

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(wizardpicture());
    Picture2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Picture2->setFixedWidth(110);

    cmdBack = new QPushButton(QStringLiteral("< &Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdNext = new QPushButton(QStringLiteral("&Next >"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    button_skip = new QPushButton(QStringLiteral("&Skip"), this);
    button_skip->setObjectName(QStringLiteral("button_skip"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdNext->setDefault(true);

    auto* help = new QLabel(QStringLiteral("Press F1 for Help"), this);
    help->setObjectName(QStringLiteral("Label1"));
    auto* top = new QHBoxLayout;
    top->addWidget(Picture2);
    top->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);
    buttons->addWidget(button_skip);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);
    resize(620, 340);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [] { showhelp(QString::fromStdString(helpfile)); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(button_skip, &QPushButton::clicked, this, [this] { button_skip_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmWizard::reject);
    markwayout(cmdCancel);
    // Typing in either name rechecks both limits and the page 4 gate; typing in the ID rechecks
    // only the gate.
    connect(Lname, &QLineEdit::textChanged, this, [this] { namechanged(Lname); });
    connect(fname, &QLineEdit::textChanged, this, [this] { namechanged(fname); });
    connect(id, &QLineEdit::textChanged, this, [this] { checkrequired(); });
    Form_Load();
}

void frmWizard::Form_Load()
{
    // The slot is captured once here, and update writes into this captured slot.
    slot_ = workslot();
    start->show(QString());
    end->show(QString());
    page_ = 1;
    showstep();
}

// The two names together hold at most 30 characters: whenever either changes, each box may
// take what the other leaves (never cutting what a box already holds).
void frmWizard::namechanged(QLineEdit* changed)
{
    Q_UNUSED(changed);
    // With "Ann" in the first-name box, the last-name limit becomes 30 - 3 = 27; if the box
    // already holds more than that, its current length is kept so nothing is cut, and the 0 keeps
    // a limit from going negative.
    const int lastroom = namelimit - trimmedlength(fname);
    const int firstroom = namelimit - trimmedlength(Lname);
    setboxlimit(Lname, std::max({lastroom, static_cast<int>(Lname->text().size()), 0}));
    setboxlimit(fname, std::max({firstroom, static_cast<int>(fname->text().size()), 0}));
    checkrequired();
}

void frmWizard::checkrequired()
{
    // Only page 4 has a gate; on every other page Next stays as showstep left it.
    if (page_ == 4) {
        cmdNext->setEnabled(!blank(Lname) && !blank(fname) && !blank(id));
    }
}

void frmWizard::showstep()
{
    // Every call starts from the same state (Next labelled Next, Skip hidden, Back and Next
    // enabled), so each case below only changes what differs.
    Picture2->hide();
    cmdNext->setText(QStringLiteral("&Next >"));
    button_skip->setText(QStringLiteral("&Skip"));
    button_skip->hide();
    cmdBack->setEnabled(true);
    cmdNext->setEnabled(true);
    switch (page_) {
    case 1:
        cmdBack->setEnabled(false);
        break;
    case 4:
        checkrequired();
        break;
    case 5:
        button_skip->show();
        break;
    case 8:
        button_skip->setText(QStringLiteral("C&ontinue"));
        button_skip->show();
        cmdNext->setText(QStringLiteral("&Finish"));
        break;
    // Page 9 is never shown: Finish on page 8 stores the entries and closes the wizard.
    case 9:
        update();
        accept();
        return;
    default:
        break;
    }
    pages_->setCurrentWidget(framecontrol(page_));
    // The picture appears only on the first and last pages.
    switch (page_) {
    case 1:
    case 8:
        Picture2->show();
        cmdNext->setFocus();
        break;
    case 2: description->setFocus(); break;
    case 3: school->setFocus(); break;
    case 4: Lname->setFocus(); break;
    case 5: cmdNext->setFocus(); break;
    case 6: phone->setFocus(); break;
    case 7: address->setFocus(); break;
    default: break;
    }
}

void frmWizard::cmdNext_Click()
{
    // Next is disabled only on page 4 with a required field blank; this check also covers calls
    // that do not come through a click.
    if (!cmdNext->isEnabled()) {
        return;
    }
    ++page_;
    showstep();
}

void frmWizard::cmdBack_Click()
{
    // Back steps one page at a time, so leaving page 8 goes to 7 even when Skip on page 5 jumped
    // over 6 and 7.
    if (page_ > 1) {
        --page_;
        showstep();
    }
}

void frmWizard::button_skip_Click()
{
    // One button serves as Skip on page 5 and as Continue on page 8, as labelled by showstep.
    if (page_ == 5) {
        page_ = 8;
        showstep();
    } else if (page_ == 8) {
        // The class is filled first, so it already holds the first student when the add-student
        // portal opens; the wizard is accepted after openportal returns.
        update();
        OnClass on(slot_);  // the add-student portal fills the class being made
        openportal("frmAdd");
        accept();
    }
}

bool frmWizard::mayleave()
{
    // Only the three required boxes are checked, untrimmed, so a single space in any of them is
    // enough to ask; any answer but Yes keeps the wizard open.
    if (!Lname->text().isEmpty() || !fname->text().isEmpty() || !id->text().isEmpty()) {
        int a = MsgBox(QStringLiteral("Data has been entered. Do you want to cancel?"), mb::YesNo,
                       QString::fromLatin1(noteteacher));
        if (a != mb::Yes) {
            return false;
        }
    }
    return true;
}

void frmWizard::update()
{
    // The first student is stored at index 1 and curindex points there; the vector holds two
    // records, and index 0 is left as resize makes it.
    curindex = 1;
    ClassRec& c = classes[slot_];
    c.nstudents = 1;
    // Any students already in the slot are discarded, so the class is rebuilt with exactly one.
    c.students.clear();
    c.students.resize(2);
    c.students[1] = newstudent(c);
    c.changed = -1;
    StudentRec& s = c.students[1];
    // Names and IDs as the add-student portal stores them; the rest without blanks around.
    s.lastname = asname(Lname);
    s.firstname = asname(fname);
    s.id = asname(id);
    s.address = asinfo(address);
    s.city = asinfo(city);
    s.state = asinfo(state);
    s.zip = asinfo(zipcode);
    s.birthdate = asinfo(birth);
    s.parent = asinfo(ptname);
    s.phone = asinfo(phone);
    s.workphone = asinfo(Text2);
    s.email = asinfo(email);
    s.comment.clear();
    c.description = astyped(description);
    c.school = astyped(school);
    c.room = astyped(room);
    c.teacher = astyped(teacher);
    c.timeperiod = astyped(timed);
    c.termstart = toclass(start->value());
    c.termend = toclass(end->value());
    c.formattag = "tk8";
    // The longest-name widths start from the only student: a last name stored as "Smith" gives
    // maxlastlen 5.
    c.maxlastlen = static_cast<Integer>(trim(s.lastname).size());
    c.maxfirstlen = static_cast<Integer>(trim(s.firstname).size());
}

void showwizard()
{
    // Parented to whatever window is active when the wizard opens; dlg is destroyed when this
    // function returns.
    frmWizard dlg(QApplication::activeWindow());
    showmodal(dlg);
}

}  // namespace tw
