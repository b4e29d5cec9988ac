/*
 * Builds the grade-title portal in one of three modes, taken from opcode at construction: delete a
 * title (121 and any other value), copy one to the clipboard (157, modeless), or reorder titles
 * (269). The list shows each title with its code after a tab, and titles_ keeps the row key of
 * each entry, so chosen() can find a title's current position after the class has changed. As a
 * ClassWatcher on the work slot, classchanged rebuilds the list only when the keys or texts
 * differ. Delete confirms, calls deletetitle and may invalidate the class's scheme; Transfer
 * writes the title's block to the clipboard and closes; Up and Down swap neighbouring titles and
 * keep the selection on the moved title.
 */
#include "records/frmdgrade.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "platform/clipboard.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"
#include "records/markgrid.h"
#include "records/portalparts.h"
#include "records/titleblocks.h"

namespace tw {

namespace {
QString note() { return QString::fromLatin1(noteteacher); }
}  // namespace

frmdGrade::frmdGrade(QWidget* parent)
    : PortalDialog(parent), ClassWatcher(workslot()), slot_(workslot()), mode_(opcode)
{
    setObjectName(QStringLiteral("frmdGrade"));
    // classwin is 0-based while slots run from 1, hence slot_ - 1; a slot outside 1..maxopen gets
    // no window, and the QPointer goes null if the window is destroyed.
    window_ = (slot_ >= 1 && slot_ <= maxopen) ? classwin[static_cast<std::size_t>(slot_ - 1)] : nullptr;

    gradeFrame = named<QGroupBox>(this, "gradeFrame", QStringLiteral("Choose From List of Grades"));
    List1 = named<ListBox>(gradeFrame, "List1");
    // The tab stop puts every code in one column after its title.
    List1->setTabStops({176});
    (new QVBoxLayout(gradeFrame))->addWidget(List1);
    deletebt = button(this, "delete", "&Delete");
    transfer = button(this, "transfer", "&Transfer Grade to Clipboard");
    reorderFrame = named<QGroupBox>(this, "reorderFrame");
    up = button(reorderFrame, "up", "&Up");
    down = button(reorderFrame, "down", "&Down");
    Label2 = label(reorderFrame, "Label2", "MOVE");
    auto* rf = new QVBoxLayout(reorderFrame);
    rf->addWidget(up);
    rf->addWidget(Label2, 0, Qt::AlignHCenter);
    rf->addWidget(down);
    exitbt = button(this, "exitbt", "E&xit");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(deletebt);
    buttons->addWidget(transfer);
    buttons->addWidget(reorderFrame);
    buttons->addStretch();
    buttons->addWidget(exitbt);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gradeFrame, 1);
    all->addLayout(buttons);
    resize(520, 420);

    connect(deletebt, &QPushButton::clicked, this, [this] { delete_Click(); });
    connect(transfer, &QPushButton::clicked, this, [this] { transfer_Click(); });
    connect(up, &QPushButton::clicked, this, [this] { up_Click(); });
    connect(down, &QPushButton::clicked, this, [this] { down_Click(); });
    connect(exitbt, &QPushButton::clicked, this, [this] { reject(); });  // Escape does the same
    enterpressesnodefault();  // Enter in a box presses no button

    // classes is indexed directly by the slot number.
    ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    // 157 keeps only Transfer and Exit visible, 269 only the Up/Down frame and Exit, and any other
    // mode only Delete and Exit.
    switch (mode_) {
    case 157:
        setWindowTitle(QStringLiteral("Transfer Grade Between Classes Portal"));
        deletebt->hide();
        reorderFrame->hide();
        // A transfer belongs to the class it lists: when that class closes, so does the portal.
        if (window_) {
            connect(window_, &QObject::destroyed, this, [this] { close(); });
        }
        break;
    case 269:
        setWindowTitle(QStringLiteral("Edit Order of Grade Title Portal"));
        deletebt->hide();
        transfer->hide();
        // One entry per title in each per-title array.
        c.itemweights.resize(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1);
        c.countflags.resize(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1, Currency(1));
        break;
    default:
        setWindowTitle(QStringLiteral("Delete Grades Portal"));
        transfer->hide();
        reorderFrame->hide();
        break;
    }
    filltitles();
    List1->setFocus();
}

void frmdGrade::filltitles()
{
    List1->clear();
    titles_.clear();
    const ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    const int n = titlesize(c);
    for (int k = 1; k <= n; ++k) {
        const GradeTitleRec& t = c.titles[static_cast<std::size_t>(k)];
        List1->addItem(fromclass(t.title + "\t" + t.code));
        // The row key identifies the title itself, so it can be found again after titles are
        // deleted or moved.
        titles_.push_back(t.row.key());
    }
    List1->setListIndex(-1);
}

int frmdGrade::chosen() const
{
    const int entry = List1->ListIndex();
    // 0 when nothing is selected, when the entry lies beyond titles_, or when the class is no
    // longer watched.
    if (entry < 0 || entry >= static_cast<int>(titles_.size()) || !watching()) {
        return 0;
    }
    return findtitle(classes[static_cast<std::size_t>(slot_)], titles_[static_cast<std::size_t>(entry)]);
}

void frmdGrade::classchanged()
{
    if (!watching()) {
        return;
    }
    const ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    // The list counts as current only if the number of titles, each row key in order and each
    // entry's "title<TAB>code" text all match the class.
    bool same = titlesize(c) == static_cast<int>(titles_.size());
    for (int k = 1; same && k <= titlesize(c); ++k) {
        same = titlerow(c, k) == titles_[static_cast<std::size_t>(k - 1)] &&
               List1->item(k - 1)->text() == fromclass(c.titles[static_cast<std::size_t>(k)].title + "\t" +
                                                        c.titles[static_cast<std::size_t>(k)].code);
    }
    if (!same) {
        // The chosen title is found before filltitles clears both the list and titles_; it is then
        // reselected at its new position.
        const int k = chosen();
        filltitles();
        List1->setListIndex(k - 1);  // none when its title is gone
    }
}

void frmdGrade::delete_Click()
{
    // OnClass keeps this slot's class current while the deletion and the scheme check run.
    OnClass on(slot_);
    ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    // Delete takes the list position directly, 1-based, with 0 meaning nothing selected.
    curindex = static_cast<Integer>(List1->ListIndex() + 1);
    if (curindex == 0) {
        MsgBox(QStringLiteral("You must select a grade to delete or press Exit."), mb::OKOnly, note());
        return;
    }
    const GradeTitleRec& t = c.titles[static_cast<std::size_t>(curindex)];
    // t refers into c.titles, which deletetitle changes, so the item type is copied before the
    // deletion.
    const Text oldtype = t.itemtype;
    if (MsgBox(QStringLiteral("Delete ") + fromclass(rtrim(t.title)) + QStringLiteral("?"),
               mb::OKCancel | mb::Question | mb::DefaultButton2, QStringLiteral("Delete Portal")) != mb::OK) {
        return;
    }
    if (!deletetitle(c, curindex)) {
        MsgBox(QStringLiteral("The grade could not be deleted; the class is unchanged."),
               mb::OKOnly | mb::Exclamation, note());
        return;
    }
    c.changed = -1;
    filltitles();
    // The scheme is invalidated only when deleteinvalidates reports that removing a title of the
    // old item type affects it.
    if (deleteinvalidates(c, oldtype)) {
        invalidateschemeof(slot_);
    }
}

void frmdGrade::transfer_Click()
{
    // The modeless transfer portal can still be open after its class has stopped being watched; it
    // then reports that and closes.
    if (!watching()) {
        MsgBox(QStringLiteral("The class of this portal has been closed."), mb::OKOnly, note());
        close();
        return;
    }
    const ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    const int k = chosen();
    // curindex gets the title's current position in the class, 0 when none is chosen.
    curindex = static_cast<Integer>(k);
    if (k == 0) {
        MsgBox(QStringLiteral("No grade was chosen to place in the clipboard. Either choose a grade "
                              "title to transfer or press Exit to leave this portal."),
               mb::OKOnly, note());
        return;
    }
    if (MsgBox(QStringLiteral("Transfer ") + fromclass(rtrim(c.titles[static_cast<std::size_t>(k)].title)) +
                   QStringLiteral(" to the clipboard? (The Grade will still remain in the current class.)"),
               mb::OKCancel | mb::Question | mb::DefaultButton2, QStringLiteral("Transfer Portal")) != mb::OK) {
        return;
    }
    Clipboard::Clear();
    // A SetText failure keeps the portal open for another try; success closes it, and the title
    // stays in the class.
    if (!Clipboard::SetText(fromclass(write8z(c, k)))) {
        MsgBox(QStringLiteral("An error has occured writing on Clipboard."), mb::OKOnly, note());
        return;
    }
    close();
}

void frmdGrade::down_Click()
{
    ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    const int k = List1->ListIndex() + 1;
    curindex = static_cast<Integer>(k);
    // The last title cannot move down: with 4 titles and the 4th selected, k = 4 and nothing
    // happens.
    if (k == 0 || k >= c.ntitles) {
        return;
    }
    // swaptitles(c, k) is used to exchange positions k and k + 1; afterwards entry k, which is
    // position k + 1, is selected so the choice follows the moved title.
    if (!swaptitles(c, k)) {
        return;
    }
    c.changed = -1;
    filltitles();
    List1->setListIndex(k);
}

void frmdGrade::up_Click()
{
    ClassRec& c = classes[static_cast<std::size_t>(slot_)];
    const int k = List1->ListIndex() + 1;
    curindex = static_cast<Integer>(k);
    // The first title (k = 1) cannot move up, and k = 0 means nothing is selected.
    if (k <= 1) {
        return;
    }
    if (!swaptitles(c, k - 1)) {
        return;
    }
    c.changed = -1;
    filltitles();
    // With the 3rd title selected, k = 3: positions 2 and 3 are swapped and entry 1, position 2,
    // is selected.
    List1->setListIndex(k - 2);
}

void openfrmdGrade()
{
    // The transfer mode is parented to the main window, deletes itself on close and stays
    // modeless; the other modes run modally on the stack.
    if (opcode == 157) {
        auto* f = new frmdGrade(MDIForm1::instance());
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        f->show();
        return;
    }
    frmdGrade f;
    showmodal(f);
}

}  // namespace tw
