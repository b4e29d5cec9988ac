// The Edit Portal: the students of a class corrected one at a time, chosen from a list or
// stepped through with Next and Previous.
#pragma once

#include <QDialog>

#include "core/records.h"
#include "platform/portal.h"
#include "records/studentboxes.h"

class QFrame;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace tw {

class ListBox;

class frmEdit : public PortalDialog {
    Q_OBJECT
public:
    explicit frmEdit(QWidget* parent = nullptr);

    bool edited() const { return edited_; }
    bool relist() const { return relist_; }
    bool idtyped() const { return idtyped_; }
    bool commentfresh() const { return commentfresh_; }
    bool resort() const { return resort_; }

    void nextt_Click();
    void PREVIOUS_Click();
    void exit_Click();
    void copy_Click();
    void paste_Click();
    void cont_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Cancel (both), Esc and the close box: asks while typed data would be lost.
    bool mayleave() override;

private:
    ClassRec& cls();
    void fillnames();
    void selectentry(int index);
    void enablefields(bool on);
    void showstudent();
    int editcheckname();
    bool editcheckid();
    bool saveedit();
    bool step(int by);
    bool confirmclose();
    void hideframes();
    void showpage(int index);
    void List1_Click();
    void List1_GotFocus();
    void TabStrip1_Click(int index);
    void typedname(LimitBox* box);
    void typedsupplementary();

    Integer slot_;
    bool edited_ = false;
    bool relist_ = false;
    bool idtyped_ = false;
    bool commentfresh_ = true;
    bool resort_ = false;
    bool filling_ = false;
    bool listguard_ = false;
    bool tabguard_ = false;
    int page_ = 0;

    StudentBoxes boxes_;
    ListBox* List1 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* pages_ = nullptr;
    QFrame* framecontrol[3] = {};
    QFrame* Frame4 = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* paste = nullptr;
    QPushButton* nextt = nullptr;
    QPushButton* PREVIOUS = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* exit[2] = {};
    QPushButton* cont = nullptr;
    QPushButton* frame4cancel = nullptr;
};

// Opens the portal modally on the current class with the student `curindex` (0: none).
void showfrmedit();

}  // namespace tw
