/*
 * Builds the Individual Student(s) tab and the frame it shares with the Computed Average tab: the
 * printout boxes, the sort options with their type list, and the student tree lstName.
 * fillstudents rebuilds lstName from the watched class, with or without tick boxes, and records
 * each row's StudentKey in liststudents_; each item holds its index into that vector.
 * followstudents compares the tree with the class and, on any difference, rebuilds it and restores
 * ticks, selection and current item by key. setshow, studentclick and setlistcolour turn options
 * on and off for the chosen printout. The tree's handlers undo ticks while the average tab's
 * full-class option is on.
 */
#include "reportui/frmprintall.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/records.h"
#include "core/text.h"
#include "platform/textguard.h"
#include "platform/textcodec.h"
#include "records/students.h"
#include "reportui/frmprintall_parts.h"

// The Individual Student(s) tab, and the student list and printout options it shares with the
// Computed Average tab.
namespace tw {

using namespace printparts;

void frmprintall::buildstudents(QVBoxLayout* left)
{
    // Individual Student(s)
    optionframe(1, "Choose Option", left,
                {{&allgrades1, "allgrades1", "All Grades"},
                 {&missing1, "missing1", "Missing Grades"},
                 {&oneatt, "oneatt", "Daily Attendance"},
                 {&gradesummary, "gradesummary", "Summary of Grades"},
                 {&sumatt, "sumatt", "Summary Attendance"}},
                &frmprintall::studentclick);
}

void frmprintall::buildlist(QVBoxLayout* left, QVBoxLayout* right)
{
    // Shared by tabs 2 and 4
    frame2and4 = frame(this, "frame2and4", "");
    Frame3 = frame(frame2and4, "Frame3", "Show on Printout");
    frame2and4->layout()->addWidget(Frame3);
    {
        QLayout* l = Frame3->layout();
        school = check(Frame3, l, "school", "School");
        teacher = check(Frame3, l, "teacher", "Teacher");
        attendance1 = check(Frame3, l, "attendance1", "Att. Summary");
        comment1 = check(Frame3, l, "comment1", "Comments");
        parentsig = check(Frame3, l, "parentsig", "Parent Sig.");
        overallcomment = check(Frame3, l, "overallcomment", "OverAll Comment");
        overall = new QLineEdit(Frame3);
        overall->setObjectName("overall");
        guardtext(overall, storedmax, Keeper::report);
        // The overall comment field stays hidden until its box is ticked; see the toggled
        // connection below.
        overall->hide();
        l->addWidget(overall);
    }
    onesort = frame(frame2and4, "onesort", "Sort Options");
    sort1 = option(onesort, onesort->layout(), "sort1", "None");
    sort2 = option(onesort, onesort->layout(), "sort2", "By Type - All");
    sort3 = option(onesort, onesort->layout(), "sort3", "By Type - Some");
    frame2and4->layout()->addWidget(onesort);
    ttype1 = frame(frame2and4, "ttype1", "Types");
    List3 = list(ttype1, "List3", true);
    ttype1->layout()->addWidget(List3);
    frame2and4->layout()->addWidget(ttype1);
    left->addWidget(frame2and4);
    left->addStretch(1);

    nameframe = frame(this, "nameframe", "");
    lstName = new QTreeWidget(nameframe);
    lstName->setObjectName("lstName");
    lstName->setRootIsDecorated(false);
    // The filter lets eventFilter see key presses on the tree before the tree handles them.
    lstName->installEventFilter(this);
    nameframe->layout()->addWidget(lstName);
    right->addWidget(nameframe, 1);
    // None and by type – all need no type choice, so the list is hidden and disabled.
    for (QRadioButton* o : {sort1, sort2}) {
        connect(o, &QRadioButton::clicked, this, [this] {
            ttype1->hide();
            List3->setEnabled(false);
        });
    }
    connect(sort3, &QRadioButton::clicked, this, [this] {
        ttype1->show();
        // The frame and the list are both enabled here, since setshow(false) may have disabled
        // them.
        ttype1->setEnabled(true);
        List3->setEnabled(true);
    });
    connect(overallcomment, &QCheckBox::toggled, overall, &QWidget::setVisible);
    connect(lstName, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // A whole-class average printout takes no student choice, so any tick is undone and focus
        // moves to the preview. clearticks blocks the tree's signals, so it does not re-enter this
        // handler.
        if (averagestab() && fullclass->isChecked()) {
            clearticks();
            preview->setFocus();
            return;
        }
        // Ticking an item's box also highlights it.
        if (hasbox(item)) {
            // Rows without boxes are skipped; in such a list the highlight itself is the choice.
            lstName->setCurrentItem(item);
        }
    });
    connect(lstName, &QTreeWidget::itemClicked, this, [this] {
        // A click is undone in the same way as a tick, so the greyed list cannot take a choice.
        if (averagestab() && fullclass->isChecked()) {
            clearticks();
            preview->setFocus();
        }
    });
}

bool frmprintall::eventFilter(QObject* o, QEvent* e)
{
    // Space in a list without boxes keeps the highlight on the student it is on: the list's own
    // search for the typed blank would move it to the next name, every name starting with one.
    if (o == lstName && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QTreeWidgetItem* at = lstName->currentItem();
        // Only a bare Space on a row without a box is consumed; on a row with a box it passes on
        // to the tree's own handling.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && at && !hasbox(at)) {
            at->setSelected(true);
            return true;
        }
    }
    // Every other event goes on to the base class.
    return QWidget::eventFilter(o, e);
}

void frmprintall::setshow(bool flag)
{
    // The flag turns these five controls on or off together.
    for (QWidget* w : {static_cast<QWidget*>(attendance1), static_cast<QWidget*>(comment1),
                       static_cast<QWidget*>(overallcomment), static_cast<QWidget*>(ttype1),
                       static_cast<QWidget*>(List3)}) {
        w->setEnabled(flag);
    }
    onesort->setVisible(flag);
    ttype1->setVisible(flag);
    // The choose and clear buttons are always shown and enabled here; a caller that needs them off
    // turns them off afterwards.
    choose->show();
    clear->show();
    choose->setEnabled(true);
    clear->setEnabled(true);
    parentsig->setEnabled(true);
}

void frmprintall::studentclick(QRadioButton* o)
{
    if (o == allgrades1) {
        setshow(true);
        // setshow(true) has just shown the types frame, so it is hidden again and stays so until a
        // sort by some types is clicked. setChecked on sort1 does not emit clicked, which is why
        // the hiding is done here.
        ttype1->hide();
        List3->setEnabled(false);
        sort1->setChecked(true);
    } else if (o == gradesummary) {
        setshow(true);
        ttype1->hide();
        // The grade summary uses no sort, so the sort frame is hidden.
        onesort->hide();
    } else if (o == missing1) {
        setshow(false);
        // Missing grades keeps the overall comment, which setshow(false) had disabled.
        overallcomment->setEnabled(true);
    } else {
        // The remaining options (oneatt and sumatt) get every option switched off.
        setshow(false);
    }
}

void frmprintall::setlistcolour(bool grey)
{
    QPalette pal = lstName->palette();
    // Greying uses the dialog's button colour as the list background; otherwise it is the dialog's
    // own base colour.
    pal.setColor(QPalette::Base, grey ? palette().color(QPalette::Button)
                                      : palette().color(QPalette::Base));
    lstName->setPalette(pal);
}

bool frmprintall::hasbox(const QTreeWidgetItem* item)
{
    return (item->flags() & Qt::ItemIsUserCheckable) != 0;
}

void frmprintall::setticks(Qt::CheckState state)
{
    // The highlight stays where the teacher put it; a list without boxes has nothing to tick.
    QSignalBlocker block(lstName);
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstName->topLevelItem(i);
        if (hasbox(it)) {
            // Signals are blocked, so changing the ticks does not reach the itemChanged handler.
            it->setCheckState(0, state);
        }
    }
}

void frmprintall::clearticks() { setticks(Qt::Unchecked); }

// The list on tab index 2 has no boxes; every other tab gets boxes.
void frmprintall::fillstudents() { fillstudents(TabStrip1->currentIndex() != 2); }

void frmprintall::fillstudents(bool checks)
{
    // Signals stay blocked for the whole rebuild, so clearing and adding items triggers no
    // handlers.
    QSignalBlocker block(lstName);
    const ClassRec& c = watchedclass();
    lstName->clear();
    liststudents_.clear();
    QStringList heads;
    std::vector<int> widths;
    // Each case sets the heads in the order that columnsof fills the columns, so the two switches
    // must agree.
    switch (savednameid) {
    case 57: heads = {"       Name"}; widths = {4000}; break;
    case 73: heads = {"  ID"}; widths = {4000}; break;
    case 82: heads = {"  ID", "       Name"}; widths = {1700, 3100}; break;
    default: heads = {"       Name", "  ID"}; widths = {3225, 1475}; break;
    }
    lstName->setColumnCount(static_cast<int>(heads.size()));
    lstName->setHeaderLabels(heads);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Each stored width is divided by 15: 4000 gives 266 and 1700 gives 113.
        lstName->setColumnWidth(static_cast<int>(i), widths[i] / 15);
    }
    // The keys are counted from 0 and the students from 1, so student i pairs with keys[i-1].
    const std::vector<StudentKey> keys = studentkeys(c);  // in one pass over the roster
    for (int i = 1; i <= c.nstudents; ++i) {
        auto* item = new QTreeWidgetItem(lstName, columnsof(c.students[i]));
        // The item stores its index into liststudents_ rather than the key itself.
        item->setData(0, Qt::UserRole, static_cast<int>(liststudents_.size()));
        liststudents_.push_back(keys[static_cast<std::size_t>(i - 1)]);
        if (checks) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);  // an item is tickable by default
        }
    }
}

void frmprintall::followstudents()
{
    const ClassRec& c = watchedclass();
    const std::vector<StudentKey> keys = studentkeys(c);
    // The tree matches when the counts agree and each row's stored index is valid, maps to the key
    // at the same row and shows the columns of students[i+1].
    bool same = lstName->topLevelItemCount() == static_cast<int>(keys.size());
    for (int i = 0; same && i < lstName->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lstName->topLevelItem(i);
        const int k = it->data(0, Qt::UserRole).toInt();
        same = k >= 0 && k < static_cast<int>(liststudents_.size()) &&
               liststudents_[static_cast<std::size_t>(k)] == keys[static_cast<std::size_t>(i)] &&
               columnsof(c.students[static_cast<std::size_t>(i + 1)]) == textsof(it);
    }
    if (same) {
        return;
    }
    // Ticks, selection and the current row are recorded by key before the rebuild discards the
    // items.
    std::vector<StudentKey> ticked, selected;
    StudentKey current;
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lstName->topLevelItem(i);
        const StudentKey k = liststudents_[static_cast<std::size_t>(it->data(0, Qt::UserRole).toInt())];
        if (hasbox(it) && it->checkState(0) == Qt::Checked) {
            ticked.push_back(k);
        }
        if (it->isSelected()) {
            selected.push_back(k);
        }
        if (it == lstName->currentItem()) {
            current = k;
        }
    }
    // The list keeps its box mode, judged by the first row; an empty list is rebuilt with boxes.
    const bool checks = lstName->topLevelItemCount() == 0 || hasbox(lstName->topLevelItem(0));
    fillstudents(checks);
    // Signals are blocked, so restoring ticks and the current row does not run the itemChanged
    // handler, which could clear the ticks again.
    QSignalBlocker block(lstName);
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstName->topLevelItem(i);
        const StudentKey k = keys[static_cast<std::size_t>(i)];
        auto has = [&k](const std::vector<StudentKey>& v) { return std::find(v.begin(), v.end(), k) != v.end(); };
        if (hasbox(it) && has(ticked)) {
            it->setCheckState(0, Qt::Checked);
        }
        // The current row is restored only when one was recorded with a nonzero row, and NoUpdate
        // leaves the selection to the next line.
        if (current.row != 0 && k == current) {
            lstName->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
        }
        it->setSelected(has(selected));
    }
}

QStringList frmprintall::columnsof(const StudentRec& s) const
{
    switch (savednameid) {
    // The leading blank in the first column matches the padding of the heads that fillstudents
    // sets.
    case 57: return {" " + nameof(s)};
    case 73: return {" " + fromclass(s.id)};
    case 82: return {" " + fromclass(trim(s.id)), nameof(s)};
    default: return {" " + nameof(s), fromclass(trim(s.id))};
    }
}

QStringList frmprintall::textsof(const QTreeWidgetItem* it)
{
    QStringList out;
    // The texts are collected in column order, the same shape columnsof returns, so followstudents
    // can compare the two directly.
    for (int i = 0; i < it->columnCount(); ++i) {
        out << it->text(i);
    }
    return out;
}

}  // namespace tw
