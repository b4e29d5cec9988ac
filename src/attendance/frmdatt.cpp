/*
 * Shows one class's summary periods as a list, each row its title and code split by a tab, with
 * Delete and Exit buttons. Delete takes the highlighted row, asks before removing it, deletes that
 * period through deleteperiod and rebuilds the list from the class. Exit and Escape both run
 * slotmenus for the slot and then accept.
 */
#include "attendance/frmdatt.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "attendance/attendance.h"
#include "attendance/classmenus.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

frmDatt::frmDatt(int slot, QWidget* parent) : PortalDialog(parent), slot_(slot)
{
    setObjectName(QStringLiteral("frmDatt"));
    setWindowTitle(QStringLiteral("Delete Attendance Portal"));
    auto* frame = new QGroupBox(QStringLiteral("Choose From List of Attendance Summary Titles"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    List1 = new ListBox(frame);
    List1->setObjectName(QStringLiteral("List1"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(List1);
    deletebutton = new QPushButton(QStringLiteral("&Delete"), this);
    deletebutton->setObjectName(QStringLiteral("delete"));
    exitbt = new QPushButton(QStringLiteral("E&xit"), this);
    exitbt->setObjectName(QStringLiteral("exitbt"));
    enterpressesnodefault();  // Enter in a box presses no button
    connect(deletebutton, &QPushButton::clicked, this, [this] { delete_Click(); });
    connect(exitbt, &QPushButton::clicked, this, [this] { exitbt_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(deletebutton);
    buttons->addWidget(exitbt);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame, 1);
    all->addLayout(buttons);
    resize(520, 420);
    filllist();
}

ClassRec& frmDatt::cls() const
{
    return classes[slot_];
}

void frmDatt::filllist()
{
    List1->setTabStops({160});
    List1->clear();
    const ClassRec& c = cls();
    // Periods are numbered from 1, so list row r shows period r+1; the loop stops at nperiods or
    // at the end of periods, whichever comes first.
    for (int p = 1; p <= c.nperiods && p < static_cast<int>(c.periods.size()); ++p) {
        List1->addItem(fromclass(c.periods[p].title + "\t" + c.periods[p].code));
    }
    // No row starts highlighted, so Delete pressed before a choice gets the prompt below.
    List1->setCurrentRow(-1);
}

void frmDatt::delete_Click()
{
    // With nothing chosen currentRow is -1, making p 0; row 2 gives period 3.
    const int p = List1->currentRow() + 1;
    if (p < 1) {
        MsgBox(QStringLiteral("You must select an attendance summary to delete or press Exit."), mb::OKOnly,
               QString::fromLatin1(noteteacher));
        return;
    }
    ClassRec& c = cls();
    const QString question = QStringLiteral("Delete ") + fromclass(rtrim(c.periods[p].title)) + QStringLiteral("?");
    // DefaultButton2 makes Cancel the default, so Enter alone deletes nothing.
    if (MsgBox(question, mb::OKCancel | mb::Question | mb::DefaultButton2, QStringLiteral("Delete Portal")) != mb::OK) {
        return;
    }
    deleteperiod(c, p);
    // The list is rebuilt from the class after each deletion, with its highlight cleared again.
    filllist();
}

void frmDatt::exitbt_Click()
{
    slotmenus(slot_);
    accept();
}

void frmDatt::keyPressEvent(QKeyEvent* e)
{
    // Escape goes through exitbt_Click instead of QDialog's reject, so it also runs slotmenus and
    // accepts.
    if (e->key() == Qt::Key_Escape) {
        exitbt_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace tw
