/*
 * Builds the Edit Portal: a tab bar over three pages, the first holding the student list, the name
 * and ID boxes, the comment and the buttons, the other two holding the supplementary and address
 * boxes, with a Continue/Cancel/Exit strip. Choosing a student fills every box through showstudent
 * under filling_, so a programmatic fill never counts as typing. Typing marks the class as changed
 * and sets edited_, plus idtyped_, relist_ and resort_ for a name or the ID. saveedit writes the
 * boxes back into the chosen student when focus returns to the list, on Next and Previous, and at
 * Exit, each time after editcheckname and editcheckid pass. listguard_ lets refills and
 * reselections pass without counting as a choice, and idtyped_ holds the list on the student until
 * its ID is accepted.
 */
#include "records/frmedit.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/sorting.h"
#include "core/text.h"
#include "platform/clipboard.h"
#include "platform/keylocks.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "records/students.h"

namespace tw {

namespace {

QPushButton* button(QWidget* owner, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

const char* const tabcaptions[] = {"   &Student Info   ", "   Supplementary &Info   ",
                                   "   &Address Info   "};

QString note() { return QString::fromLatin1(noteteacher); }

}  // namespace

// slot_ takes workslot() once; cls() always works on classes[slot_].
frmEdit::frmEdit(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmEdit"));
    enterpressesnodefault();  // Enter in a box presses no button
    setWindowTitle(QStringLiteral("Edit Portal"));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The three tabs match the three pages of pages_ by index, and showpage switches both
    // together.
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

    // Page 1: the list, the names one below the other with the comment, and the buttons.
    QWidget* p1 = framecontrol[0];
    auto* choose = new QGroupBox(QStringLiteral("Choose Student"), p1);
    List1 = new ListBox(choose);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(230);
    (new QVBoxLayout(choose))->addWidget(List1);

    // makenameboxes creates the name, ID and comment boxes in p1; each is then reparented into its
    // own group box below.
    makenameboxes(p1, boxes_, QStringLiteral("comment"));
    auto* names = new QGroupBox(QStringLiteral("Enter Full Name and ID"), p1);
    auto* nv = new QVBoxLayout(names);
    const char* captions[] = {"Last Name", "First Name", "ID"};
    LimitBox* nameboxes[] = {boxes_.lastname, boxes_.firstname, boxes_.id};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromLatin1(captions[i]), names);
        l->setBuddy(nameboxes[i]);
        // The box is reparented before it is added to the group's layout under its label, and the
        // label's buddy lets its shortcut reach the box.
        nameboxes[i]->setParent(names);
        nv->addWidget(l);
        nv->addWidget(nameboxes[i]);
    }
    auto* commentframe = new QGroupBox(QStringLiteral("Comment"), p1);
    boxes_.comment->setParent(commentframe);
    (new QVBoxLayout(commentframe))->addWidget(boxes_.comment);

    copy = button(p1, "copy", "Copy &To");
    paste = button(p1, "paste", "Paste &From");
    nextt = button(p1, "nextt", "&Next");
    PREVIOUS = button(p1, "PREVIOUS", "Previous");
    cancel = button(p1, "cancel", "&Cancel");
    exit[0] = button(p1, "exit0", "E&xit");
    auto* middle = new QVBoxLayout;
    middle->addWidget(names);
    middle->addWidget(commentframe, 1);
    auto* right = new QVBoxLayout;
    auto* clipgroup = new QGroupBox(QStringLiteral("Clipboard"), p1);
    auto* cg = new QVBoxLayout(clipgroup);
    cg->addWidget(copy);
    cg->addWidget(paste);
    right->addWidget(clipgroup);
    right->addSpacing(12);
    for (QPushButton* b : {nextt, PREVIOUS, cancel, exit[0]}) {
        right->addWidget(b);
    }
    right->addStretch();
    auto* h1 = new QHBoxLayout(p1);
    h1->addWidget(choose, 1);
    h1->addLayout(middle, 1);
    h1->addLayout(right);

    // The supplementary and address boxes are placed on pages 2 and 3, which have no buttons of
    // their own and rely on Frame4.
    buildsupplementary(framecontrol[1], framecontrol[2], boxes_);
    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    cont = button(Frame4, "cont", "&Continue");
    frame4cancel = button(Frame4, "frame4cancel", "Ca&ncel");
    exit[1] = button(Frame4, "exit1", "E&xit");
    auto* strip = new QHBoxLayout(Frame4);
    strip->addStretch();
    strip->addWidget(cont);
    strip->addWidget(frame4cancel);
    strip->addWidget(exit[1]);
    // Frame4 stays hidden on page 1; showpage shows it only on pages 2 and 3.
    Frame4->hide();

    auto* all = new QVBoxLayout(this);
    all->addWidget(TabStrip1);
    all->addWidget(pages_, 1);
    all->addWidget(Frame4);
    resize(760, 420);

    setTabOrder(List1, boxes_.lastname);
    setTabOrder(boxes_.lastname, boxes_.firstname);
    setTabOrder(boxes_.firstname, boxes_.id);
    setTabOrder(boxes_.id, boxes_.comment);
    setTabOrder(boxes_.comment, copy);

    // Typing: every edit marks the class as changed at once; a name or an ID also asks for a
    // new list and a sorted roster at Exit.
    for (LimitBox* b : boxes_.supplementary()) {
        connect(b, &QLineEdit::textEdited, this, [this] { typedsupplementary(); });
    }
    // textChanged also fires when the comment is filled or cleared by code, unlike textEdited on
    // the line boxes, so fills under filling_ are ignored.
    connect(boxes_.comment, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            typedsupplementary();
        }
    });
    // An edited ID also sets idtyped_, which holds the list on this student until the ID is
    // stored.
    connect(boxes_.id, &QLineEdit::textEdited, this, [this] {
        cls().changed = -1;
        idtyped_ = edited_ = relist_ = resort_ = true;
    });
    connect(boxes_.lastname, &QLineEdit::textEdited, this, [this] { typedname(boxes_.lastname); });
    connect(boxes_.firstname, &QLineEdit::textEdited, this, [this] { typedname(boxes_.firstname); });
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(boxes_.lastname),
                       static_cast<QWidget*>(boxes_.firstname), static_cast<QWidget*>(boxes_.id),
                       static_cast<QWidget*>(boxes_.comment)}) {
        // The filter watches focus on the list and on the name, ID and comment boxes; it drives
        // saving on return to the list and the length maxima.
        w->installEventFilter(this);
    }
    pairnames(boxes_);

    connect(List1, &ListBox::Click, this, [this] { List1_Click(); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i); });
    connect(nextt, &QPushButton::clicked, this, &frmEdit::nextt_Click);
    connect(PREVIOUS, &QPushButton::clicked, this, &frmEdit::PREVIOUS_Click);
    connect(cancel, &QPushButton::clicked, this, &frmEdit::reject);
    connect(frame4cancel, &QPushButton::clicked, this, &frmEdit::reject);
    connect(exit[0], &QPushButton::clicked, this, &frmEdit::exit_Click);
    connect(exit[1], &QPushButton::clicked, this, &frmEdit::exit_Click);
    connect(cont, &QPushButton::clicked, this, &frmEdit::cont_Click);
    connect(copy, &QPushButton::clicked, this, &frmEdit::copy_Click);
    connect(paste, &QPushButton::clicked, this, &frmEdit::paste_Click);

    // Opening: empty boxes that cannot be typed into before a student is chosen.
    filling_ = true;
    for (LimitBox* b : boxes_.all()) {
        b->puttext(QString());
    }
    boxes_.comment->clear();
    filling_ = false;
    fillnames();
    List1->setEnabled(true);
    // The boxes and the Next, Previous, Copy and Paste buttons stay disabled until List1_Click
    // chooses a student.
    enablefields(false);
}

ClassRec& frmEdit::cls()
{
    return classes[slot_];
}

void frmEdit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    List1->setFocus();
    // curindex may hold a position beyond this class's list; it falls back to the first student,
    // or to none when the list is empty.
    if (curindex > List1->ListCount()) {
        curindex = List1->ListCount() > 0 ? 1 : 0;
    }
    if (curindex > 0) {
        List1->setListIndex(curindex - 1);  // chooses the student as a click would
    }
}

bool frmEdit::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (watched == List1 && t == QEvent::FocusIn) {
        // Coming back from a message box is not a move into the list.
        if (!awayandback(static_cast<QFocusEvent*>(e)->reason())) {
            List1_GotFocus();
        }
    } else if (t == QEvent::FocusOut) {
        ClassRec& c = cls();
        if (watched == boxes_.lastname) {
            // The maximum last-name length only grows; it is measured on the class text of the box
            // when focus leaves it.
            c.maxlastlen = std::max<Integer>(c.maxlastlen, static_cast<Integer>(classtext(boxes_.lastname->text()).size()));
        } else if (watched == boxes_.firstname) {
            c.maxfirstlen = std::max<Integer>(c.maxfirstlen, static_cast<Integer>(classtext(boxes_.firstname->text()).size()));
        } else if (watched == boxes_.id) {
            // Leaving the ID box asks for a refilled list at the next choice, even if the ID was
            // not typed into.
            relist_ = true;
        }
    } else if (t == QEvent::FocusIn && watched == boxes_.comment) {
        // Once the comment has had focus, Paste inserts at the cursor instead of after the
        // comment's last non-blank.
        commentfresh_ = false;
    }
    return QDialog::eventFilter(watched, e);
}

void frmEdit::typedsupplementary()
{
    cls().changed = -1;
    edited_ = true;
}

void frmEdit::typedname(LimitBox* box)
{
    cls().changed = -1;
    edited_ = relist_ = resort_ = true;
    // The other name's room follows this one, also for text that arrived without a key.
    LimitBox* other = box == boxes_.lastname ? boxes_.firstname : boxes_.lastname;
    other->setlimit(namelimit(*box));
}

void frmEdit::fillnames()
{
    // While listguard_ is set, List1_Click returns at once, so refilling the list chooses nobody.
    listguard_ = true;
    fillstudentlist(*List1, cls(), nameid);
    listguard_ = false;
}

// Selects a list entry without choosing: the boxes keep the student they show.
void frmEdit::selectentry(int index)
{
    listguard_ = true;
    List1->setListIndex(index);
    listguard_ = false;
}

void frmEdit::enablefields(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(boxes_.comment), static_cast<QWidget*>(boxes_.id),
                       static_cast<QWidget*>(boxes_.firstname), static_cast<QWidget*>(boxes_.lastname),
                       static_cast<QWidget*>(PREVIOUS), static_cast<QWidget*>(nextt),
                       static_cast<QWidget*>(copy), static_cast<QWidget*>(paste)}) {
        w->setEnabled(on);
    }
    for (LimitBox* b : boxes_.supplementary()) {
        b->setEnabled(on);
    }
}

void frmEdit::showstudent()
{
    // Outside 1..nstudents the boxes keep what they show.
    if (curindex < 1 || curindex > cls().nstudents) {
        return;
    }
    const StudentRec& s = cls().students[static_cast<std::size_t>(curindex)];
    filling_ = true;
    boxes_.lastname->puttext(boxtext(Text(rtrim(s.lastname))));
    boxes_.firstname->puttext(boxtext(Text(rtrim(s.firstname))));
    boxes_.id->puttext(boxtext(Text(rtrim(s.id))));
    // The names, ID and comment have only trailing blanks removed; the other fields are trimmed on
    // both sides.
    boxes_.comment->setPlainText(commenttobox(Text(rtrim(s.comment))));
    const std::pair<LimitBox*, const Text*> rest[] = {
        {boxes_.parent, &s.parent},   {boxes_.phone, &s.phone}, {boxes_.work, &s.workphone},
        {boxes_.email, &s.email},     {boxes_.address, &s.address}, {boxes_.city, &s.city},
        {boxes_.state, &s.state},     {boxes_.zip, &s.zip},     {boxes_.birth, &s.birthdate}};
    for (const auto& [box, value] : rest) {
        box->puttext(boxtext(Text(trim(*value))));
    }
    filling_ = false;
}

void frmEdit::List1_Click()
{
    if (listguard_) {
        return;
    }
    // Every click makes the comment fresh again for Paste, even one that is then refused.
    commentfresh_ = true;
    if (idtyped_) {
        selectentry(curindex - 1);  // the ID must be accepted before another student is chosen
        return;
    }
    if (List1->ListIndex() < 0) {
        return;  // a selection taken away chooses nobody else
    }
    curindex = static_cast<Integer>(List1->ListIndex() + 1);
    // A pending relist refills the list so renamed entries appear, then selects the chosen
    // position again under the guard.
    if (relist_) {
        fillnames();
        relist_ = false;
        selectentry(curindex - 1);
    }
    // The new student starts unedited; showstudent runs under filling_, so the fill sets no flags.
    edited_ = false;
    showstudent();
    enablefields(true);
}

void frmEdit::List1_GotFocus()
{
    // Before any student is chosen there is nothing to check or store.
    if (curindex < 1) {
        return;
    }
    // editcheckname returns 0 when all three boxes are filled, 1 when all three are blank, and 2
    // when only some are blank, after its own message.
    const int r = editcheckname();
    if (r == 1 && edited_) {
        // Emptied name and ID boxes are not stored; the teacher hears why, as for one box.
        MsgBox(QString::fromLatin1(msgfullname), mb::OKOnly | mb::Critical, note());
    } else if (r == 0 && (edited_ || idtyped_)) {
        saveedit();
    }
}

int frmEdit::editcheckname()
{
    const bool l = blankfield(classtext(boxes_.lastname->text()));
    const bool f = blankfield(classtext(boxes_.firstname->text()));
    const bool i = blankfield(classtext(boxes_.id->text()));
    // All three blank is reported to the caller without a message; each caller decides whether to
    // warn.
    if (l && f && i) {
        return 1;
    }
    if (l || f || i) {
        MsgBox(QString::fromLatin1(msgfullname), mb::OKOnly | mb::Critical, note());
        return 2;
    }
    return 0;
}

bool frmEdit::editcheckid()
{
    // An empty clash list means no other student has this ID; curindex is passed along with the
    // ID.
    if (idclashes(cls(), classtext(boxes_.id->text()), curindex).empty()) {
        return true;
    }
    MsgBox(QString::fromLatin1(msguniqueid), mb::OKOnly, note());
    boxes_.id->setFocus();
    selectentry(curindex - 1);
    idtyped_ = true;  // the list stays on this student until the ID is accepted
    return false;
}

bool frmEdit::saveedit()
{
    // The position check comes first, so editcheckid never runs for a student that does not exist.
    if (curindex < 1 || curindex > cls().nstudents || !editcheckid()) {
        return false;
    }
    StudentRec& s = cls().students[static_cast<std::size_t>(curindex)];
    s.firstname = classtext(boxes_.firstname->text());
    s.lastname = classtext(boxes_.lastname->text());
    s.id = classtext(boxes_.id->text());
    // The comment goes through commentfrombox; every other box is stored as its class text.
    s.comment = commentfrombox(boxes_.comment->toPlainText());
    s.parent = classtext(boxes_.parent->text());
    s.phone = classtext(boxes_.phone->text());
    s.workphone = classtext(boxes_.work->text());
    s.email = classtext(boxes_.email->text());
    s.address = classtext(boxes_.address->text());
    s.city = classtext(boxes_.city->text());
    s.state = classtext(boxes_.state->text());
    s.zip = classtext(boxes_.zip->text());
    s.birthdate = classtext(boxes_.birth->text());
    // Both flags are cleared only after the record holds the boxes, so a failed save keeps the
    // edits pending.
    edited_ = false;
    idtyped_ = false;
    return true;
}

bool frmEdit::step(int by)
{
    const int r = editcheckname();
    if (r == 2) {
        return false;
    }
    if (r == 1) {
        // Emptied name and ID boxes are never stored into a student.
        MsgBox(QString::fromLatin1(msgfullname), mb::OKOnly | mb::Critical, note());
        return false;
    }
    // Nothing typed means nothing to store; a refused ID keeps the portal on the current student.
    if ((edited_ || idtyped_) && !saveedit()) {
        return false;
    }
    // The list is refilled so stored names and IDs show, which covers any pending relist.
    fillnames();
    relist_ = false;
    const int n = cls().nstudents;
    // The new position is kept between 1 and the student count: with 5 students, Next on the 5th
    // gives 6, clamped to 5. With none, it becomes 1, and showstudent leaves the boxes as they
    // are.
    curindex = static_cast<Integer>(std::clamp(curindex + by, 1, std::max(1, n)));
    showstudent();
    // As in showEvent, setting the index chooses the student as a click would.
    List1->setListIndex(curindex - 1);
    List1->setFocus();
    return true;
}

void frmEdit::nextt_Click()
{
    step(1);
}

void frmEdit::PREVIOUS_Click()
{
    step(-1);
}

bool frmEdit::confirmclose()
{
    // With nothing edited the portal closes without a question.
    return !edited_ || MsgBox(QStringLiteral("Data has been changed. Are you sure you want to CANCEL?"),
                              mb::YesNo | mb::Question, QStringLiteral("Cancel")) == mb::Yes;
}

void frmEdit::exit_Click()
{
    const int r = editcheckname();
    if (r == 2) {
        return;
    }
    // All-blank boxes (r = 1) are not stored; they go on to the closing question.
    if (r == 0 && (edited_ || idtyped_) && !saveedit()) {
        return;
    }
    // Emptied boxes are not stored; the teacher confirms dropping them before anything moves.
    if (!confirmclose()) {
        return;
    }
    // resort_ is set only by typing a name or an ID; the roster is sorted with this portal's class
    // made current by OnClass.
    if (resort_) {
        OnClass on(slot_);
        sortstudents();
    }
    QDialog::accept();
}

bool frmEdit::mayleave()
{
    return confirmclose();
}

void frmEdit::hideframes()
{
    Frame4->hide();
}

void frmEdit::showpage(int index)
{
    hideframes();
    // Pages 2 and 3 get the Continue/Cancel/Exit strip and focus on Continue; page 1 has its own
    // buttons.
    if (index > 0) {
        Frame4->show();
    }
    pages_->setCurrentIndex(index);
    page_ = index;
    if (index > 0) {
        cont->setFocus();
    }
}

void frmEdit::TabStrip1_Click(int index)
{
    if (tabguard_) {
        return;
    }
    // Pages 2 and 3 need a chosen student first; the tab is set back to 0 under tabguard_, so the
    // change back does not run this handler again.
    if (curindex == 0 && page_ == 0 && index != 0) {
        MsgBox(QStringLiteral("Please select a student"), mb::OKOnly, note());
        List1->setFocus();
        tabguard_ = true;
        TabStrip1->setCurrentIndex(0);
        tabguard_ = false;
        return;
    }
    showpage(index);
}

void frmEdit::cont_Click()
{
    // Continue returns to page 1, and the tab follows under tabguard_.
    showpage(0);
    tabguard_ = true;
    TabStrip1->setCurrentIndex(0);
    tabguard_ = false;
}

void frmEdit::copy_Click()
{
    Clipboard::Clear();
    // QTextCursor::selectedText marks line breaks with U+2029, which are turned into newlines
    // before copying.
    QString sel = boxes_.comment->textCursor().selectedText();
    sel.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    // A selection that is empty or blank copies nothing and explains how to select.
    if (!blankfield(classtext(sel))) {
        Clipboard::SetText(sel);
        boxes_.comment->setFocus();
        return;
    }
    MsgBox(QStringLiteral("You must first select the comment you wish to copy to the clipboard. Select the "
                          "comment by dragging the mouse across the text you want to select, and then "
                          "release the mouse button."),
           mb::OKOnly, note());
}

void frmEdit::paste_Click()
{
    QString text = Clipboard::GetText();
    // Windows and old Mac line ends are both turned into single newlines before insertion.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cur = boxes_.comment->textCursor();
    if (cur.position() == 0 && !cur.hasSelection() && commentfresh_) {
        // Not yet in the comment since the student was chosen: add after its last non-blank.
        const QString all = boxes_.comment->toPlainText();
        // For a comment of "Good work" followed by 3 spaces, end steps back from 12 to 9, so the
        // paste lands right after "work".
        int end = static_cast<int>(all.size());
        while (end > 0 && all[end - 1] == QLatin1Char(' ')) {
            --end;
        }
        cur.setPosition(end);
    }
    cur.insertText(text);
    boxes_.comment->setTextCursor(cur);
    boxes_.comment->setFocus();
    // A paste counts as an edit: the class is marked as changed and the student is stored later.
    cls().changed = -1;
    edited_ = true;
}

void showfrmedit()
{
    // The dialog lives on the stack and is shown modally, so it is destroyed when showmodal
    // returns.
    frmEdit dlg;
    showmodal(dlg);
}

}  // namespace tw
