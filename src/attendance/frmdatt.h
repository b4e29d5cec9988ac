// Delete Attendance Portal: removes summary periods one at a time with every student's values.
#pragma once

#include <QDialog>

#include "platform/portal.h"

class QPushButton;

namespace tw {

class ListBox;
struct ClassRec;

class frmDatt : public PortalDialog {
    Q_OBJECT
public:
    explicit frmDatt(int slot, QWidget* parent = nullptr);

    ListBox* List1 = nullptr;
    QPushButton* deletebutton = nullptr;  // "delete"
    QPushButton* exitbt = nullptr;

    void delete_Click();
    void exitbt_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ClassRec& cls() const;
    void filllist();

    int slot_;
};

}  // namespace tw
