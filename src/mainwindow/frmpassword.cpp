/*
 * Builds one dialog with five framed password boxes and shows only the frame picked by the global
 * opcode, with 17 through 21 mapping to frames 0 through 4. OK dispatches on opcode to a handler
 * that checks or stores the password of classes[slot_], where slot_ comes from workslot() at
 * construction. A handler that moves to another page changes opcode and calls Form_Load again, and
 * one that finishes sets opcode to a result and accepts. Setting a password takes two pages in
 * order, enter then confirm, and changing one first checks the old password before leading to
 * them.
 */
#include "mainwindow/frmpassword.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/password.h"
#include "core/text.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "platform/busy.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

namespace {

// One frame's caption and label text, plus a maximum length that, when positive, also puts the box
// under guardtext; only the new-password and change-password frames have a limit, 10.
struct Page {
    const char* caption;
    const char* label;  // none when empty
    int longest;        // 0: no limit
};

constexpr Page pages[5] = {
    {"New Password", "Enter your case sensitive password  (up to 10 characters)", 10},
    {"Confirm Password", "Re-enter your password", 0},
    {"Change Password", "Please enter your old password", 10},
    {"Enter Password", "", 0},
    {"Delete Password", "Please enter your old password", 0},
};

// Every message in this window uses an OK-only box titled noteteacher unless another title is
// passed.
void note(const char* text, const char* title = noteteacher)
{
    MsgBox(QString::fromLatin1(text), mb::OKOnly, QString::fromLatin1(title));
}

}  // namespace

frmpassword::frmpassword(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmpassword"));
    setWindowTitle(QStringLiteral("Password Window"));
    auto* all = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(pages[i].caption), this);
        frame->setObjectName(QStringLiteral("framecontrol%1").arg(i));
        auto* inner = new QVBoxLayout(frame);
        // An empty label string leaves labelcontrol[i] null, so the Enter Password frame gets
        // neither a label nor a buddy.
        if (*pages[i].label) {
            labelcontrol[i] = new QLabel(QString::fromLatin1(pages[i].label), frame);
            labelcontrol[i]->setObjectName(QStringLiteral("labelcontrol%1").arg(i));
            inner->addWidget(labelcontrol[i]);
        }
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("textcontrol%1").arg(i));
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
        if (pages[i].longest > 0) {
            box->setMaxLength(pages[i].longest);
            guardtext(box);  // a password the class keeps: the other boxes are only compared
        }
        if (labelcontrol[i]) {
            labelcontrol[i]->setBuddy(box);
        }
        inner->addWidget(box);
        framecontrol[i] = frame;
        textcontrol[i] = box;
        all->addWidget(frame);
    }
    ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    cancelbt = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelbt->setObjectName(QStringLiteral("cancelbt"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelbt);
    all->addLayout(buttons);
    setMinimumWidth(420);
    // OK runs its handler through guarded(); Cancel goes straight to reject, which ends in done
    // below.
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { ok_Click(); }); });
    connect(cancelbt, &QPushButton::clicked, this, &frmpassword::reject);
    // Runs here so the first page shown matches the opcode set before the window was created.
    Form_Load();
}

void frmpassword::Form_Load()
{
    busycursor(false);  // a class file reader may have left the hourglass
    for (int i = 0; i < 5; ++i) {
        // Returning to the confirm page keeps box 0, which still holds the new password that
        // confirmnew compares against.
        if (opcode != 18) {
            textcontrol[i]->clear();
        }
        framecontrol[i]->hide();
    }
    // Opcode 17 gives frame 0 and 21 gives frame 4; any other opcode leaves every frame hidden.
    const int page = opcode - 17;
    if (page < 0 || page > 4) {
        return;
    }
    framecontrol[page]->show();
    textcontrol[page]->setFocus();
    setTabOrder(textcontrol[page], ok);
    setTabOrder(ok, cancelbt);
    adjustSize();
}

std::string frmpassword::entry(int index) const
{
    // Converts the box text to the class file's encoding and trims both ends; every handler reads
    // its entries through this.
    return std::string(trim(toclass(textcontrol[index]->text())));
}

void frmpassword::ok_Click()
{
    // slot_ was captured from workslot() at construction, and each handler below reads and writes
    // classes[slot_].
    OnClass on(static_cast<int>(slot_));
    // Opcodes without a case do nothing and leave the window open.
    switch (opcode) {
    case 17: enternew(); break;
    case 18: confirmnew(); break;
    case 19: checkold(); break;
    case 20: checkopen(); break;
    case 21: deletepw(); break;
    default: break;
    }
}

void frmpassword::enternew()
{
    const std::string typed = entry(0);
    if (typed.empty()) {
        note("Enter a Password or 'Cancel' for no password");
        return;
    }
    // Stored scrambled and compared trimmed: a password whose scrambled form begins or ends
    // with a blank would lock the class for good.
    if (!passwordusable(typed)) {
        note(msgunusablepassword);
        textcontrol[0]->clear();
        return;
    }
    // Moves to the confirm page; box 0 keeps its text because Form_Load clears no box when opcode
    // is 18.
    opcode = 18;
    Form_Load();
}

void frmpassword::confirmnew()
{
    // Compares the raw text of the two boxes, so the entries must match character for character
    // before any trimming.
    if (textcontrol[0]->text() != textcontrol[1]->text()) {
        note("Passwords do not match. Re-enter");
        // A mismatch returns to the new-password page, and Form_Load with opcode 17 clears both
        // boxes.
        opcode = 17;
        Form_Load();
        return;
    }
    ClassRec& c = classes[slot_];
    // The stored form is the scrambled, trimmed first entry; passflag is set to 1 here and back to
    // 0 by deletepw.
    c.password = scramble(entry(0));
    c.passflag = 1;
    c.changed = -1;
    // classwin counts from 0 while slots count from 1, so slot 3 uses classwin[2]; with a password
    // set, change and delete are enabled and enter is disabled.
    if (slot_ >= 1 && slot_ <= maxopen) {
        if (Form1* w = classwin[slot_ - 1]) {
            w->item(QStringLiteral("mnupasschange"))->setEnabled(true);
            w->item(QStringLiteral("mnupassdelete"))->setEnabled(true);
            w->item(QStringLiteral("mnupassenter"))->setEnabled(false);
        }
    }
    opcode = 50;
    accept();
}

void frmpassword::checkold()
{
    // A matching old password leads to the new-password page, so a change finishes through
    // enternew and confirmnew.
    if (!passwordmatches(entry(2), classes[slot_].password)) {
        note("Password incorrect - please re-enter.");
        return;
    }
    opcode = 17;
    Form_Load();
}

void frmpassword::checkopen()
{
    // An empty entry never opens a protected class.
    if (!passwordmatches(entry(3), classes[slot_].password)) {
        note("Password incorrect. Please re-enter.");
        return;
    }
    // On success opcode becomes 15 and the window is accepted; a wrong entry keeps it open for
    // another try.
    opcode = 15;
    accept();
}

void frmpassword::deletepw()
{
    if (!passwordmatches(entry(4), classes[slot_].password)) {
        note("Password incorrect - please re-enter.");
        return;
    }
    ClassRec& c = classes[slot_];
    // The password is emptied and passflag reset before the notice; opcode 50 then reports the
    // result as confirmnew does.
    c.password.clear();
    c.passflag = 0;
    note("Your password has been deleted", "Note to the teacher");
    opcode = 50;
    accept();
}

bool frmpassword::mayleave()
{
    // Only the two new-password pages ask, and only when their box (0 for opcode 17, 1 for 18)
    // holds a non-blank entry; leaving goes ahead unless the answer is No.
    return !(opcode == 17 || opcode == 18) || entry(opcode - 17).empty() ||
           MsgBox(QStringLiteral("Are you sure you want to cancel?"), mb::YesNo,
                  QString::fromLatin1(noteteacher)) != mb::No;
}

void frmpassword::done(int r)
{
    // Only a rejected Enter Password page for a slot in 1..maxopen is undone; every other case
    // passes straight to the base class.
    if (r == Rejected && opcode == 20 && slot_ >= 1 && slot_ <= maxopen) {
        // The open is abandoned: the slot is free again.
        classes[slot_].inuse = 0;
        classes[slot_].filepath.clear();
        // A class window that was never shown is deleted later; a visible one is left alone.
        if (Form1* w = classwin[slot_ - 1]; w && !w->isVisible()) {
            w->deleteLater();
        }
    }
    PortalDialog::done(r);
}

void showpassword()
{
    MDIForm1* frame = MDIForm1::instance();
    frmpassword dlg(frame);
    showmodal(dlg);
    // A message shown just before the window closed can leave no window active.
    if (frame && frame->isVisible()) {
        frame->activateWindow();
    }
}

}  // namespace tw
