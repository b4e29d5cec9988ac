// The class information portal: the class's description, school, room, time, teacher and term
// dates.
#pragma once

#include <QDialog>

#include "core/types.h"

class QLineEdit;
class QPushButton;

namespace tw {

class TermDate;

class frmclassinfo : public QDialog {
    Q_OBJECT
public:
    explicit frmclassinfo(QWidget* parent = nullptr);

    void Form_Load();
    void exit_Click();
    void cancel_Click();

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
    void reject() override;  // Esc and the close box act as Cancel

private:
    int slot_ = 0;  // the class the portal was opened for
    bool closing_ = false;
};

// Opens the portal modally on the current class.
void showclassinfo();

}  // namespace tw
