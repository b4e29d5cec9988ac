// The Delete Portal: students removed from a class one at a time, either simply or after being
// written to the clipboard as a student block for another class.
#pragma once

#include <QDialog>

#include "core/records.h"
#include "platform/portal.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tw {

class ListBox;

class frmdelete : public PortalDialog {
    Q_OBJECT
public:
    explicit frmdelete(QWidget* parent = nullptr);

    void delete_Click();
    void delclip_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ClassRec& cls();
    void fillnames();
    void clearoptions();
    void removechosen(bool recompute);
    void deletetoclip(const Text& who);

    Integer slot_;
    ListBox* List1 = nullptr;
    QPushButton* deletebutton = nullptr;
    QPushButton* exitbutton = nullptr;
    QCheckBox* delclip = nullptr;
    QRadioButton* nid = nullptr;
    QRadioButton* info = nullptr;
};

// Opens the portal modally on the current class.
void showfrmdelete();

inline constexpr const char* msgclipfailed =
    "The student could not be put on the clipboard, so nothing has been deleted.";

}  // namespace tw
