#include "reportui/frmprintall.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/text.h"
#include "grading/categories.h"
#include "platform/datebox.h"
#include "platform/locale.h"
#include "platform/textguard.h"
#include "platform/textcodec.h"
#include "reportui/frmprintall_parts.h"

// The Computed Average tab.
namespace tw {

using namespace printparts;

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
    labelclass = framecontrol[3]->findChild<QLabel*>("labelclass");
}

void frmprintall::averageclick(QRadioButton* o)
{
    if (o == onestudent) {
        setlistcolour(false);
        setshow(true);
        sort1->setChecked(true);
        ttype1->hide();
    } else if (o == sumgrades) {
        setlistcolour(false);
        setshow(false);
        comment1->setEnabled(true);
        attendance1->setEnabled(true);
        overallcomment->setEnabled(true);
    } else if (o == fullclass) {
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

bool frmprintall::averagestab() const { return TabStrip1->count() == 4 && TabStrip1->currentIndex() == 3; }

}  // namespace tw
