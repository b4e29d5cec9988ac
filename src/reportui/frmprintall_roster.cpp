#include "reportui/frmprintall.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/globals.h"

// The Class Roster/Supp. Info. tab.
namespace tw {

void frmprintall::buildroster(QVBoxLayout* left)
{
    // Class Roster/Supp. Info.
    optionframe(2, "Choose One Option", left,
                {{&Option1, "Option1", "Student Roster"},
                 {&Option5, "Option5", "Student Roster Grid Form"},
                 {&Option2, "Option2", "Full Class Supplementary Info."},
                 {&Option3, "Option3", "One Student Supplementary Info."},
                 {&Option4, "Option4", "Class Information"}},
                &frmprintall::rosterclick);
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
