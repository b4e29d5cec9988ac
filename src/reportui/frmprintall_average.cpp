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
    framecontrol[3] = frame(this, "framecontrol", "Choose One");
    {
        QLayout* l = framecontrol[3]->layout();
        fullclass = option(framecontrol[3], l, "fullclass", "Full Class");
        labelclass = new QLabel("One Student", framecontrol[3]);
        labelclass->setObjectName("labelclass");
        l->addWidget(labelclass);
        onestudent = option(framecontrol[3], l, "onestudent", "All Grades");
        sumgrades = option(framecontrol[3], l, "sumgrades", "Summary of Grades");
    }
    left->addWidget(framecontrol[3]);
    for (QRadioButton* o : {fullclass, onestudent, sumgrades}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { averageclick(o); });
    }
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
