// The new-class wizard: eight pages that lead the teacher through a class's description and
// information and its first student.
#pragma once

#include <QDialog>
#include <array>

#include "core/types.h"
#include "platform/portal.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tw {

class TermDate;

class frmWizard : public PortalDialog {
    Q_OBJECT
public:
    explicit frmWizard(QWidget* parent = nullptr);

    // Stores the entries in the class the wizard was opened for.
    void update();

    void Form_Load();
    void cmdNext_Click();
    void cmdBack_Click();
    void button_skip_Click();

    int page() const { return page_; }
    QWidget* framecontrol(int page) const { return frames_[static_cast<std::size_t>(page)]; }

    static constexpr int namelimit = 30;  // last and first name together

    // Page 2 and 3: the class.
    QLineEdit* description;
    QLineEdit* teacher;
    TermDate* start;
    TermDate* end;
    QLineEdit* timed;
    QLineEdit* room;
    QLineEdit* school;
    // Page 4: the first student (required).
    QLineEdit* Lname;
    QLineEdit* fname;
    QLineEdit* id;
    // Pages 6 and 7: the student's supplementary information and address.
    QLineEdit* phone;
    QLineEdit* birth;
    QLineEdit* ptname;
    QLineEdit* Text2;
    QLineEdit* email;
    QLineEdit* address;
    QLineEdit* city;
    QLineEdit* state;
    QLineEdit* zipcode;

    QLabel* Picture2;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* button_skip;
    QPushButton* cmdCancel;

protected:
    bool mayleave() override;  // Cancel, Esc and the close box

private:
    void showstep();
    void namechanged(QLineEdit* changed);
    void checkrequired();

    QStackedWidget* pages_;
    std::array<QWidget*, 9> frames_{};
    int page_ = 1;
    int slot_ = 0;
};

// Opens the wizard modally on the current class (a slot just emptied for it).
void showwizard();

}  // namespace tw
