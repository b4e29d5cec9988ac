// The category portal: the class's own codes and descriptions for the twelve modifiable grade
// types, and their reset to the defaults.
#pragma once

#include <QDialog>
#include <array>

#include "core/records.h"
#include "core/types.h"
#include "platform/portal.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tw {

class frmcategories : public PortalDialog {
    Q_OBJECT
public:
    explicit frmcategories(QWidget* parent = nullptr);

    void Form_Load();
    void listcat_Click();
    void savecat();
    void another_Click();
    void defaults_Click();
    void exit_Click();

    Integer pending = 0;     // 1: typed into the boxes since the last store
    Integer selcat = 0;      // the chosen type, 14..25
    Integer catsaved = 0;    // 1: Another stored, or Exit began to store
    Integer saveresult = 0;  // savecat's answer: 3 refused

    QListWidget* listbasic;
    QListWidget* listcat;
    QLabel* oldcode;
    QLabel* olddesc;
    QLineEdit* catcode;
    QLineEdit* catdesc;
    QPushButton* another;
    QPushButton* defaults;
    QPushButton* exit;
    QPushButton* cancel;

protected:
    bool mayleave() override;  // Cancel, Esc and the close box
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillarrays();
    void fillcatlist();
    void fillbasiclist();
    // False when no category is chosen: the click or key is refused.
    bool boxtouched(QLineEdit* box, bool keypress);
    // The chosen type's original values (none for 0); only a chosen category's boxes take typing.
    void showchoice(Integer t);

    std::array<Text, 27> codes_;
    std::array<Text, 27> captions_;
    std::array<Text, 27> descriptions_;
    int slot_ = 0;
    bool stored_ = false;   // a category was stored since the portal opened
    bool filling_ = false;
    bool noted_ = false;    // the teacher was told to choose first since the choice was last shown
};

// Opens the portal modally on the current class.
void showcategories();

}  // namespace tw
