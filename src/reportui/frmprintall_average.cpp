/*
 * Builds the Computed Average tab's option frame and handles clicks on its options. A click
 * switches the shared student list and printout options between a whole-class printout and a
 * one-student printout. For the whole class, the list is greyed, its ticks are cleared and
 * choosing is turned off. averagestab lets the shared list handlers check whether this tab is the
 * one showing.
 */
#include "reportui/frmprintall.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

// The Computed Average tab.
namespace tw {

void frmprintall::buildaverage(QVBoxLayout* left)
{
    // Computed Average
    // The label heads the options of one student.
    optionframe(3, "Choose One", left,
                {{&fullclass, "fullclass", "Full Class"},
                 {nullptr, "labelclass", "One Student"},
                 {&onestudent, "onestudent", "All Grades"},
                 {&sumgrades, "sumgrades", "Summary of Grades"}},
                &frmprintall::averageclick);
    // The entry with no target pointer becomes a label, so it is found again by its object name
    // inside frame 3.
    labelclass = framecontrol[3]->findChild<QLabel*>("labelclass");
}

void frmprintall::averageclick(QRadioButton* o)
{
    // One student with all grades: the list turns white, the options are enabled, the sort goes
    // back to None and the types frame stays hidden until a sort by some types is chosen.
    if (o == onestudent) {
        setlistcolour(false);
        setshow(true);
        sort1->setChecked(true);
        ttype1->hide();
    } else if (o == sumgrades) {
        // setshow(false) disables these three boxes, so they are enabled again afterwards; the
        // summary still offers comments, attendance and the overall comment.
        setlistcolour(false);
        setshow(false);
        comment1->setEnabled(true);
        attendance1->setEnabled(true);
        overallcomment->setEnabled(true);
    } else if (o == fullclass) {
        // Whole class: no student can be chosen, so the list is greyed, any ticks are removed and
        // the choose and clear buttons and the parent signature are turned off.
        setlistcolour(true);
        comment1->setEnabled(true);
        attendance1->setEnabled(true);
        onesort->hide();
        ttype1->hide();
        choose->setEnabled(false);
        clear->setEnabled(false);
        parentsig->setEnabled(false);
        overallcomment->setEnabled(false);
        clearticks();
    }
}

// True only when the strip has exactly four tabs and the fourth (index 3) is current.
bool frmprintall::averagestab() const { return TabStrip1->count() == 4 && TabStrip1->currentIndex() == 3; }

}  // namespace tw
