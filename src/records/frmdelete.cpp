/*
 * Builds the Delete Portal for the class in the work slot: a list of its students, Delete and Exit
 * buttons, and a Clipboard group with a tick and two options for what a copied block holds. A
 * click in the list records the chosen student's 1-based position in curindex. delete_Click checks
 * that position, builds the student's "last, first ID" text and either confirms a plain removal
 * or, with the tick set, hands over to deletetoclip, which puts a student block on the clipboard
 * and removes the student only once the clipboard reads back that block. Each removal refills the
 * list with nothing selected and sets curindex to 0, so every deletion needs a new choice.
 */
#include "records/frmdelete.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "records/studentblock.h"
#include "records/studentboxes.h"
#include "records/students.h"

namespace tw {

namespace {
QString note() { return QString::fromLatin1(noteteacher); }
}  // namespace

// slot_ takes workslot() once, here; cls() always reads classes[slot_], so every deletion in this
// portal goes to that class.
frmdelete::frmdelete(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmdelete"));
    setWindowTitle(QStringLiteral("Delete Portal"));
    setFont(studentlistfont());

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(300);
    deletebutton = new QPushButton(QStringLiteral("&Delete"), this);
    deletebutton->setObjectName(QStringLiteral("delete"));
    exitbutton = new QPushButton(QStringLiteral("E&xit"), this);
    exitbutton->setObjectName(QStringLiteral("exit"));
    enterpressesnodefault();  // Enter in a box presses no button
    auto* clip = new QGroupBox(QStringLiteral("Clipboard"), this);
    delclip = new QCheckBox(QStringLiteral("Delete to Clipbd"), clip);
    delclip->setObjectName(QStringLiteral("delclip"));
    nid = new QRadioButton(QStringLiteral("Basic Info"), clip);
    nid->setObjectName(QStringLiteral("nid"));
    info = new QRadioButton(QStringLiteral("All Information (incl. grades)"), clip);
    info->setObjectName(QStringLiteral("info"));
    auto* cv = new QVBoxLayout(clip);
    cv->addWidget(delclip);
    cv->addWidget(nid);
    cv->addWidget(info);

    auto* right = new QVBoxLayout;
    right->addWidget(deletebutton);
    right->addWidget(exitbutton);
    right->addSpacing(16);
    right->addWidget(clip);
    right->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addWidget(List1, 1);
    all->addLayout(right);
    resize(680, 360);
    // The student, then how a copy is kept, then the deletion that reads both.
    taborder({List1, delclip, nid, info, deletebutton, exitbutton});

    // ListIndex() is 0-based and negative when nothing is selected, so curindex becomes the
    // 1-based student position, or 0 for none.
    connect(List1, &ListBox::Click, this, [this] { curindex = static_cast<Integer>(List1->ListIndex() + 1); });
    connect(deletebutton, &QPushButton::clicked, this, &frmdelete::delete_Click);
    connect(exitbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(delclip, &QCheckBox::clicked, this, &frmdelete::delclip_Click);

    // The list starts with no row selected and the options disabled; curindex 0 matches that, so
    // Delete before a click only asks for a choice.
    fillnames();
    clearoptions();
    curindex = 0;
}

ClassRec& frmdelete::cls()
{
    return classes[slot_];
}

void frmdelete::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();  // every deletion already took effect: nothing to confirm
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmdelete::fillnames()
{
    // Signals stay blocked while the list is refilled and its selection cleared, so no Click from
    // List1 reaches the handler that sets curindex.
    List1->blockSignals(true);
    fillstudentlist(*List1, cls(), nameid);
    List1->setCurrentRow(-1);
    List1->blockSignals(false);
}

// Both options disabled and neither selected, the tick cleared.
void frmdelete::clearoptions()
{
    delclip->setChecked(false);
    for (QRadioButton* r : {nid, info}) {
        // Qt will not uncheck a checked auto-exclusive radio button through setChecked(false), so
        // exclusivity is switched off around the unchecking and back on afterwards.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
        r->setEnabled(false);
    }
}

void frmdelete::delclip_Click()
{
    // Ticking the box enables both options and preselects Basic Info, so a copy always has a kind
    // chosen; unticking clears and disables them again.
    if (delclip->isChecked()) {
        nid->setEnabled(true);
        info->setEnabled(true);
        nid->setChecked(true);
    } else {
        nid->setAutoExclusive(false);
        nid->setChecked(false);
        nid->setAutoExclusive(true);
        nid->setEnabled(false);
        info->setEnabled(false);
    }
}

void frmdelete::removechosen(bool recompute)
{
    ClassRec& c = cls();
    // -1 in changed is the value these portals store to mark the class as changed.
    c.changed = -1;
    removestudent(c, curindex);
    // Only a plain deletion recomputes the name-length maxima; deletetoclip passes false.
    if (recompute) {
        recomputemaxlens(c);
    }
    fillnames();
    // The refilled list has no selection, so the choice is reset to none to match it.
    curindex = 0;
}

void frmdelete::delete_Click()
{
    const ClassRec& c = cls();
    // Valid positions run from 1 to nstudents, and students[] is indexed by that same 1-based
    // position.
    if (curindex < 1 || curindex > c.nstudents) {
        MsgBox(QStringLiteral("You must select a student to delete or press Exit."), mb::OKOnly, note());
        return;
    }
    const StudentRec& s = c.students[static_cast<std::size_t>(curindex)];
    // The question names the student as "lastname, firstname id", with trailing blanks trimmed
    // from each part.
    Text who(rtrim(s.lastname));
    who += ", ";
    who += rtrim(s.firstname);
    who += ' ';
    who += rtrim(s.id);
    // With the tick set, deletetoclip asks its own question, so the plain confirmation below is
    // skipped.
    if (delclip->isChecked()) {
        deletetoclip(who);
        return;
    }
    // DefaultButton2 makes Cancel the default, so pressing Enter in the message box deletes
    // nothing.
    if (MsgBox(QStringLiteral("Delete ") + fromclass(who) + QStringLiteral("?"),
               mb::OKCancel | mb::Question | mb::DefaultButton2, QStringLiteral("Delete Portal")) != mb::OK) {
        return;
    }
    removechosen(true);
}

void frmdelete::deletetoclip(const Text& who)
{
    const QString question = QStringLiteral("NOTE: The Clipboard can hold only \nONE student at a time.\n\n Delete ") +
                             fromclass(who) + QStringLiteral("\nand save the student to the CLIPBOARD? ");
    if (MsgBox(question, mb::OKCancel | mb::Question | mb::DefaultButton2, QStringLiteral("Delete Portal")) != mb::OK) {
        // Declining clears the tick and the options, so the next Delete is a plain one unless they
        // are set again.
        clearoptions();
        return;
    }
    // The student leaves the class only once the clipboard is known to hold the block.
    const QString block = fromclass(writestudentblock(cls(), curindex, info->isChecked()));
    Clipboard::Clear();
    // A failed SetText, or a read-back that differs from the block, shows msgclipfailed and leaves
    // the student in the class.
    if (!Clipboard::SetText(block) || Clipboard::GetText() != block) {
        MsgBox(QString::fromLatin1(msgclipfailed), mb::OKOnly | mb::Exclamation, note());
        return;
    }
    removechosen(false);  // the name-length maxima stay as they were
    clearoptions();
}

void showfrmdelete()
{
    // The dialog lives on the stack and is shown modally, so it is destroyed when showmodal
    // returns.
    frmdelete dlg;
    showmodal(dlg);
}

}  // namespace tw
