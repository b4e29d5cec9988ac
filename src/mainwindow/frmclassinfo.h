// The class information portal: the class's description, school, room, time, teacher and term
// dates.
#pragma once

#include <QDialog>

#include "core/types.h"
#include "platform/portal.h"

class QLineEdit;
class QPushButton;

namespace tw {

class TermDate;

class frmclassinfo : public PortalDialog {
    Q_OBJECT
public:
    explicit frmclassinfo(QWidget* parent = nullptr);

    void Form_Load();
    void exit_Click();

    Integer changedmark = 0;  // 1 once the teacher edited something

    QLineEdit* description;
    QLineEdit* school;
    QLineEdit* room;
    QLineEdit* timed;
    QLineEdit* teacher;
    TermDate* start;
    TermDate* end;
    QPushButton* exit;
    QPushButton* cancel;

protected:
    bool mayleave() override;  // Cancel, Esc and the close box

private:
    int slot_ = 0;  // the class the portal was opened for
};

// Opens the portal modally on the current class.
void showclassinfo();

}  // namespace tw
