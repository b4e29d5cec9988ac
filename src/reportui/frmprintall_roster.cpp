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

// The Class Roster/Supp. Info. tab.
namespace tw {

using namespace printparts;

void frmprintall::buildroster(QVBoxLayout* left)
{
    // Class Roster/Supp. Info.
    framecontrol[2] = frame(this, "framecontrol", "Choose One Option");
    {
        QLayout* l = framecontrol[2]->layout();
        Option1 = option(framecontrol[2], l, "Option1", "Student Roster");
        Option5 = option(framecontrol[2], l, "Option5", "Student Roster Grid Form");
        Option2 = option(framecontrol[2], l, "Option2", "Full Class Supplementary Info.");
        Option3 = option(framecontrol[2], l, "Option3", "One Student Supplementary Info.");
        Option4 = option(framecontrol[2], l, "Option4", "Class Information");
    }
    left->addWidget(framecontrol[2]);
    for (QRadioButton* o : {Option1, Option5, Option2, Option3, Option4}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { rosterclick(o); });
    }
}

void frmprintall::rosterclick(QRadioButton* o)
{
    nameframe->hide();
    // This tab's list has no boxes (the student highlighted is the one printed): nothing to tick.
    choose->setEnabled(false);
    clear->setEnabled(false);
    if (o == Option1) {
        roll->show();
        choose->show();
        clear->show();
    } else if (o == Option5) {
        roll->show();
    } else if (o == Option2 || o == Option4) {
        roll->hide();
    } else if (o == Option3) {
        roll->hide();
        printmode = 3;
        fillstudents();
        setlistcolour(false);
        lstName->clearSelection();
        nameframe->show();
        nameframe->raise();
    }
}

}  // namespace tw
