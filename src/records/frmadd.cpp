/*
 * Runs the dialog in which a teacher enters students, one entry at a time on three tabbed pages,
 * into the class in the work slot. entrypos_ and onstored_ together say what the boxes show: a
 * stored student at position entrypos_, or, with onstored_ false, a fresh entry that follows the
 * last one. Next, Previous and Exit each check the boxes and store them, appending a fresh entry,
 * before they move or close. entered_ and idtyped_ record edits, so an unchanged stored student is
 * neither rechecked nor rewritten. A student block read from the clipboard waits in pending_ until
 * the entry is appended.
 */
#include "records/frmadd.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <limits>

#include "core/classscope.h"
#include "core/classfile.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "core/text.h"
#include "platform/clipboard.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textguard.h"
#include "records/students.h"

namespace tw {

namespace {

QPushButton* button(QWidget* owner, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The tab captions, in page order: tab i shows framecontrol[i], and each ampersand marks the
// caption's Alt shortcut.
const char* const tabcaptions[] = {"   &Student Info   ", "   Supplementary &Info   ",
                                   "   &Address Info.   "};

}  // namespace

// slot_ is fixed here, so every later cls() call reaches classes[slot_] without consulting
// workslot() again.
frmAdd::frmAdd(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmAdd"));
    enterpressesnodefault();  // Enter in a box presses no button
    setWindowTitle(QStringLiteral("Add Student Portal"));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* c : tabcaptions) {
        TabStrip1->addTab(QString::fromLatin1(c));
    }
    pages_ = new QStackedWidget(this);
    for (int i = 0; i < 3; ++i) {
        framecontrol[i] = new QFrame(pages_);
        framecontrol[i]->setObjectName(QStringLiteral("framecontrol%1").arg(i));
        framecontrol[i]->setFrameShape(QFrame::StyledPanel);
        pages_->addWidget(framecontrol[i]);
    }

    // Page 1: the required fields, the comment and the buttons.
    QWidget* p1 = framecontrol[0];
    makenameboxes(p1, boxes_, QStringLiteral("comments"));
    auto* names = new QGroupBox(QStringLiteral("Enter Full Name and ID (Required Fields)"), p1);
    auto* ng = new QGridLayout(names);
    const char* captions[] = {"Last Name", "First Name", "ID"};
    // Each required box is moved into the group box; column i holds caption i above its box, and
    // the 3:3:2 stretches give the ID the narrowest column.
    LimitBox* nameboxes[] = {boxes_.lastname, boxes_.firstname, boxes_.id};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromLatin1(captions[i]), names);
        l->setBuddy(nameboxes[i]);
        nameboxes[i]->setParent(names);
        ng->addWidget(l, 0, i);
        ng->addWidget(nameboxes[i], 1, i);
    }
    ng->setColumnStretch(0, 3);
    ng->setColumnStretch(1, 3);
    ng->setColumnStretch(2, 2);
    auto* comments = new QGroupBox(QStringLiteral("Comments (Optional)"), p1);
    boxes_.comment->setParent(comments);
    (new QVBoxLayout(comments))->addWidget(boxes_.comment);
    addclip = button(p1, "addclip", "&From Clipbd");
    nextt = button(p1, "nextt", "&Next");
    PREVIOUS = button(p1, "PREVIOUS", "&Previous");
    cancel = button(p1, "cancel", "&Cancel");
    Exitt[0] = button(p1, "Exitt0", "E&xit");
    auto* left = new QVBoxLayout;
    left->addWidget(names);
    left->addWidget(comments, 1);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {addclip, nextt, PREVIOUS, cancel, Exitt[0]}) {
        right->addWidget(b);
    }
    right->addStretch();
    auto* h1 = new QHBoxLayout(p1);
    h1->addLayout(left, 1);
    h1->addLayout(right);

    // Pages 2 and 3, and the strip beneath them.
    buildsupplementary(framecontrol[1], framecontrol[2], boxes_);
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cont = button(Frame2, "cont", "&Continue");
    Exitt[1] = button(Frame2, "Exitt1", "E&xit");
    auto* strip = new QHBoxLayout(Frame2);
    strip->addStretch();
    strip->addWidget(cont);
    strip->addWidget(Exitt[1]);
    Frame2->hide();

    auto* all = new QVBoxLayout(this);
    all->addWidget(TabStrip1);
    all->addWidget(pages_, 1);
    all->addWidget(Frame2);
    resize(640, 380);

    setTabOrder(boxes_.lastname, boxes_.firstname);
    setTabOrder(boxes_.firstname, boxes_.id);
    setTabOrder(boxes_.id, boxes_.comment);
    setTabOrder(boxes_.comment, addclip);

    // Any edit counts as entered data, however the text got into the box.
    for (LimitBox* b : boxes_.all()) {
        // QLineEdit emits textEdited only for the teacher's own edits, not for setText, so text
        // the program puts into a box does not by itself count as entered.
        connect(b, &QLineEdit::textEdited, this, [this] { entered_ = true; });
    }
    connect(boxes_.id, &QLineEdit::textEdited, this, [this] { idtyped_ = true; });
    // textChanged also fires when setPlainText or clear fills the comment, so filling_, set around
    // each such fill, keeps those from counting.
    connect(boxes_.comment, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            entered_ = true;
        }
    });
    // The two names together hold at most 30 characters, whichever way text arrives.
    connect(boxes_.lastname, &QLineEdit::textEdited, this,
            [this] { boxes_.firstname->setlimit(namelimit(*boxes_.lastname)); });
    // An edit to either name recomputes the other name's limit from it, so the pair keeps to their
    // shared limit.
    connect(boxes_.firstname, &QLineEdit::textEdited, this,
            [this] { boxes_.lastname->setlimit(namelimit(*boxes_.firstname)); });
    pairnames(boxes_);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i); });
    connect(nextt, &QPushButton::clicked, this, [this] { nextt_Click(); });
    connect(PREVIOUS, &QPushButton::clicked, this, [this] { PREVIOUS_Click(); });
    connect(cancel, &QPushButton::clicked, this, &frmAdd::reject);
    connect(Exitt[0], &QPushButton::clicked, this, &frmAdd::Exitt_Click);
    connect(Exitt[1], &QPushButton::clicked, this, &frmAdd::Exitt_Click);
    connect(cont, &QPushButton::clicked, this, &frmAdd::cont_Click);
    connect(addclip, &QPushButton::clicked, this, &frmAdd::addclip_Click);

    // Opening: a fresh new entry at the end of the roster.
    clearfields();
    // A fresh entry sits at entrypos_ == count(), told apart from the stored last student there by
    // onstored_ being false; with 3 students, it is appended as position 4.
    entrypos_ = count();
    // The help topic differs for a class that has no students yet.
    helpcontext_ = count() == 0 ? 105 : 210;
    // The clipboard button is enabled only when the clipboard's first two characters pass
    // isstudentblock.
    addclip->setEnabled(isstudentblock(classtext(Clipboard::GetText().left(2))));
}

ClassRec& frmAdd::cls()
{
    return classes[slot_];
}

Integer frmAdd::count()
{
    return cls().nstudents;
}

void frmAdd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    boxes_.lastname->setFocus();
}

void frmAdd::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        // F1 opens help at the topic chosen in the constructor; every other key, Esc among them,
        // goes on to QDialog.
        showhelp(QString::fromStdString(helpfile), helpcontext_);
        return;
    }
    QDialog::keyPressEvent(e);  // Esc: reject(), the closing rule
}

bool frmAdd::threeblank() const
{
    return blankfield(classtext(boxes_.lastname->text())) && blankfield(classtext(boxes_.firstname->text())) &&
           blankfield(classtext(boxes_.id->text()));
}

bool frmAdd::checkname()
{
    // A box of blanks is as empty as an empty one: no student is stored without a name or ID.
    if (blankfield(classtext(boxes_.lastname->text())) || blankfield(classtext(boxes_.firstname->text())) ||
        blankfield(classtext(boxes_.id->text()))) {
        MsgBox(QString::fromLatin1(msgfullname), mb::OKOnly | mb::Critical, QString::fromLatin1(noteteacher));
        return false;
    }
    return true;
}

bool frmAdd::checkid()
{
    // On a stored entry its own position is passed with the ID, and on a fresh one 0; a message is
    // shown for each clash idclashes returns, and the ID box takes the focus.
    const std::vector<int> clash =
        idclashes(cls(), classtext(boxes_.id->text()), onstored_ ? entrypos_ : 0);
    for (std::size_t i = 0; i < clash.size(); ++i) {
        MsgBox(QString::fromLatin1(msguniqueid), mb::OKOnly, QString::fromLatin1(noteteacher));
        boxes_.id->setFocus();
    }
    return clash.empty();
}

// The checks before the boxes are stored: a typed ID first, then the required fields, then the
// ID again however it got into its box.
bool frmAdd::checkentry()
{
    if (idtyped_ && !checkid()) {
        return false;
    }
    if (!checkname()) {
        return false;
    }
    // A typed ID was already checked on the first line, so only an ID that arrived some other way
    // is checked here, after the required fields.
    return idtyped_ || checkid();
}

void frmAdd::appendentry()
{
    ClassRec& c = cls();
    // A block read from the clipboard fills the new record before it is appended, and clipread_
    // then keeps the same block from being read a second time.
    StudentRec s = newstudent(c);
    if (pending_) {
        applystudentblock(*pending_, c, s);
        pending_.reset();
        clipread_ = true;
    }
    appendstudent(c, std::move(s));
    // The new student stands at position nstudents, which savestudent then fills.
    entrypos_ = c.nstudents;
    onstored_ = true;
}

void frmAdd::savestudent(bool appended)
{
    ClassRec& c = cls();
    StudentRec& s = c.students[static_cast<std::size_t>(entrypos_)];
    const Text last = classtext(boxes_.lastname->text());
    const Text first = classtext(boxes_.firstname->text());
    // Each width changes only when the untrimmed name is longer than the class's width, and it
    // then takes the trimmed length.
    if (static_cast<int>(last.size()) > c.maxlastlen) {
        c.maxlastlen = static_cast<Integer>(trim(last).size());
    }
    if (static_cast<int>(first.size()) > c.maxfirstlen) {
        c.maxfirstlen = static_cast<Integer>(trim(first).size());
    }
    s.lastname = Text(rtrim(last));
    s.firstname = Text(rtrim(first));
    s.id = rtrimmed(*boxes_.id);
    s.parent = trimmed(*boxes_.parent);
    s.phone = trimmed(*boxes_.phone);
    s.workphone = trimmed(*boxes_.work);
    s.email = trimmed(*boxes_.email);
    s.address = trimmed(*boxes_.address);
    s.city = trimmed(*boxes_.city);
    s.state = trimmed(*boxes_.state);
    s.zip = trimmed(*boxes_.zip);
    s.birthdate = trimmed(*boxes_.birth);
    s.comment = Text(trim(commentfrombox(boxes_.comment->toPlainText())));
    // c.changed is set only when the teacher edited something or a student was appended, so a save
    // of unedited boxes leaves the class unmarked.
    if (entered_ || appended) {
        c.changed = -1;
    }
    // The boxes now match the stored student, so both edit flags start over.
    entered_ = false;
    idtyped_ = false;
}

void frmAdd::showstudent()
{
    const StudentRec& s = cls().students[static_cast<std::size_t>(entrypos_)];
    filling_ = true;
    boxes_.lastname->puttext(boxtext(Text(rtrim(s.lastname))));
    boxes_.firstname->puttext(boxtext(Text(rtrim(s.firstname))));
    boxes_.id->puttext(boxtext(Text(rtrim(s.id))));
    boxes_.comment->setPlainText(commenttobox(Text(rtrim(s.comment))));
    const std::pair<LimitBox*, const Text*> rest[] = {
        {boxes_.parent, &s.parent},   {boxes_.phone, &s.phone}, {boxes_.work, &s.workphone},
        {boxes_.email, &s.email},     {boxes_.address, &s.address}, {boxes_.city, &s.city},
        {boxes_.state, &s.state},     {boxes_.zip, &s.zip},     {boxes_.birth, &s.birthdate}};
    for (const auto& [box, value] : rest) {
        box->puttext(boxtext(Text(trim(*value))));
    }
    filling_ = false;
    boxes_.lastname->setFocus();
}

void frmAdd::clearfields()
{
    filling_ = true;
    for (LimitBox* b : boxes_.all()) {
        b->puttext(QString());
    }
    boxes_.comment->clear();
    filling_ = false;
}

// The entry on screen is given up: a block read into it goes back to waiting on the clipboard.
void frmAdd::dropread()
{
    if (pending_) {
        pending_.reset();
        clipread_ = false;
    }
}

bool frmAdd::nextt_Click()
{
    boxes_.lastname->setFocus();
    // A fresh entry is always checked and stored; a stored student is checked and stored only when
    // the teacher edited it or typed in its ID box.
    const bool store = !onstored_ || entered_ || idtyped_;
    if (store && !checkentry()) {
        return false;
    }
    // Among stored students, Next saves and moves on; from the last one, or from a fresh entry, it
    // stores and clears the boxes for a new entry, with entrypos_ staying at count().
    if (entrypos_ != count()) {
        if (store) {
            savestudent(false);
        }
        ++entrypos_;
        showstudent();
        return true;
    }
    if (!onstored_) {
        appendentry();
        savestudent(true);
    } else if (store) {
        savestudent(false);
    }
    clearfields();
    onstored_ = false;
    // Returns false only when a check fails, which is what stops addclip_Click's loop.
    return true;
}

bool frmAdd::PREVIOUS_Click()
{
    if (idtyped_ && !checkid()) {
        return false;
    }
    // With the three required boxes blank, nothing is stored: from a fresh entry with 3 students,
    // Previous shows stored student 3 and treats the boxes as stored.
    if (entrypos_ >= 1 && threeblank()) {
        // Nothing to store: show the student standing at entrypos as it is stored.
        dropread();
        showstudent();
        onstored_ = true;
        entered_ = false;
        idtyped_ = false;
        return true;
    }
    const bool store = !onstored_ || entered_ || idtyped_;
    if (store && !checkentry()) {
        return false;
    }
    // A fresh entry with text is appended first, so with 3 students Previous stores it as student
    // 4 and then shows student 3.
    if (entrypos_ == count() && !onstored_) {
        appendentry();
        savestudent(true);
    } else if (store) {
        savestudent(false);
    }
    onstored_ = true;
    if (entrypos_ > 1) {
        --entrypos_;
        showstudent();
        return true;
    }
    // At position 1 there is no earlier student: the entry is stored but stays on screen, and
    // false is returned.
    return false;
}

void frmAdd::Exitt_Click()
{
    if (idtyped_ && !checkid()) {
        return;
    }
    if (threeblank()) {
        done(Rejected);  // nothing to keep; text in the other boxes is dropped
        return;
    }
    const bool store = !onstored_ || entered_ || idtyped_;
    if (store && !checkentry()) {
        return;
    }
    if (entrypos_ == count() && !onstored_) {
        appendentry();
        savestudent(true);
    } else if (store) {
        savestudent(false);
    }
    // The roster is sorted only on Exit, while `on` lasts, so the positions that Next and Previous
    // step through keep their entry order until then.
    OnClass on(slot_);
    sortstudents();
    accept();
}

// Leaving asks the teacher only when a required box holds text and something was entered since the
// last store.
bool frmAdd::mayleave()
{
    // A block read into the boxes was never appended, and a student stored earlier stays.
    return threeblank() || !entered_ ||
           MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"),
                  mb::YesNo | mb::Question, QStringLiteral("Cancel")) == mb::Yes;
}

void frmAdd::addclip_Click()
{
    // A block once read, whether still waiting or already appended, is not read again; only
    // dropread clears clipread_.
    if (clipread_) {
        MsgBox(QStringLiteral("You have already read this information into the class."), mb::OKOnly,
               QString::fromLatin1(noteteacher));
        return;
    }
    if (idtyped_ && !checkid()) {
        return;
    }
    // The names are checked only when some required box holds text; an empty entry needs no check.
    const bool anytext = !boxes_.lastname->text().isEmpty() || !boxes_.firstname->text().isEmpty() ||
                         !boxes_.id->text().isEmpty();
    if (anytext && !checkname()) {
        return;
    }
    // The entry on screen is stored first, and so is every stored student after it, until the
    // boxes stand on a fresh entry at the end of the roster.
    while (onstored_ || !boxes_.lastname->text().isEmpty()) {
        // Each pass either moves to the next stored student or stores the entry and clears the
        // boxes: from student 2 of 3, two passes leave a fresh blank entry.
        if (!nextt_Click()) {
            return;
        }
    }
    // The block is read as a paste is: letters the class file lacks are left out, a text longer
    // than it keeps is cut, and one note says so once the boxes show the student.
    QString clip = Clipboard::GetText();
    LeftOut left;
    if (isstudentblock(classtext(clip.left(static_cast<qsizetype>(studenttag.size()))))) {
        qsizetype end = clip.size();
        // No clipboard text reaches this limit, so this pass only drops the letters windows-1252
        // lacks; field lengths are cut after reading. Text that does not start like a student
        // block is read untouched.
        left = fitstored(clip, end, std::numeric_limits<qsizetype>::max() / 4);
    }
    StudentBlock b;
    switch (readstudentblock(classtext(clip), b)) {
    case BlockRead::foreign:
        MsgBox(QStringLiteral("There are no appropriate fields to be found on the clipboard. The data on "
                              "the clipboard may not be the right type for inserting in the current "
                              "module.  You need to go back to a compatible module, then copy the "
                              "information to the clipboard and try again."),
               mb::OKOnly, QString::fromLatin1(noteteacher));
        return;
    case BlockRead::broken:
        // Nothing of a damaged block reaches the class.
        MsgBox(QStringLiteral("Can not read from Clipboard."), mb::OKOnly, QString::fromLatin1(noteteacher));
        // filling_ keeps the clearing from counting as entered data.
        filling_ = true;
        boxes_.comment->clear();
        filling_ = false;
        return;
    case BlockRead::ok: break;
    }
    // The cut count becomes the one cutstudentblock reports, replacing fitstored's, whose limit
    // nothing reaches; the left-out letters stay.
    left.cut = static_cast<qsizetype>(cutstudentblock(b, maxtextbytes));
    filling_ = true;
    boxes_.lastname->puttext(boxtext(b.lastname));
    boxes_.firstname->puttext(boxtext(b.firstname));
    boxes_.id->puttext(boxtext(b.id));
    const std::pair<LimitBox*, const Text*> rest[] = {
        {boxes_.parent, &b.parent},   {boxes_.phone, &b.phone}, {boxes_.work, &b.workphone},
        {boxes_.email, &b.email},     {boxes_.address, &b.address}, {boxes_.city, &b.city},
        {boxes_.state, &b.state},     {boxes_.zip, &b.zip},     {boxes_.birth, &b.birthdate}};
    for (const auto& [box, value] : rest) {
        box->puttext(boxtext(*value));
    }
    boxes_.comment->setPlainText(commenttobox(b.comment));
    filling_ = false;
    // Given storedmax, the note speaks of all the class file holds rather than of a box's own
    // limit.
    tellleftout(left, storedmax);
    // The read counts as typed: leaving asks first, and the next store checks the ID before the
    // names.
    entered_ = true;
    idtyped_ = true;
    if (!checkid()) {
        // A block whose ID is taken is not added: the boxes keep what was read, and the entry,
        // stored under another ID, starts with empty marks and attendance.
        return;
    }
    // The block waits here until appendentry applies it to the new student record.
    pending_ = std::move(b);
    clipread_ = true;
}

void frmAdd::hideframes()
{
    Frame2->hide();
}

void frmAdd::showpage(int index)
{
    hideframes();
    // The Continue/Exit strip shows on pages 2 and 3 only.
    if (index > 0) {
        Frame2->show();
    }
    pages_->setCurrentIndex(index);
    if (index == 0) {
        boxes_.lastname->setFocus();
    } else {
        cont->setFocus();
    }
}

void frmAdd::TabStrip1_Click(int index)
{
    // setCurrentIndex below emits currentChanged again; tabguard_ makes that nested call do
    // nothing, and showpage(0) is then called directly.
    if (tabguard_) {
        return;
    }
    // Pages 2 and 3 open only when the last name, first name and ID are all filled.
    if (index != 0 && !checkname()) {
        tabguard_ = true;
        TabStrip1->setCurrentIndex(0);
        tabguard_ = false;
        showpage(0);
        return;
    }
    showpage(index);
}

void frmAdd::cont_Click()
{
    // When tab 0 is already current no signal comes, so page 1 is also shown directly.
    TabStrip1->setCurrentIndex(0);  // runs the tab rule for page 1
    showpage(0);
}

void showfrmadd()
{
    // The dialog lives on the stack for the length of the modal run.
    frmAdd dlg;
    showmodal(dlg);
}

}  // namespace tw
