// The Add Student Portal: new students typed in one after another, or one read from the
// clipboard, appended to the class the portal was opened for.
#pragma once

#include <QDialog>
#include <optional>

#include "core/records.h"
#include "platform/portal.h"
#include "records/studentblock.h"
#include "records/studentboxes.h"

class QFrame;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace tw {

class frmAdd : public PortalDialog {
    Q_OBJECT
public:
    explicit frmAdd(QWidget* parent = nullptr);

    // The portal's state: the student the boxes stand for, and what happened since.
    Integer entrypos() const { return entrypos_; }
    bool onstored() const { return onstored_; }
    bool entered() const { return entered_; }
    bool clipread() const { return clipread_; }
    bool idtyped() const { return idtyped_; }
    int helpcontext() const { return helpcontext_; }

    // The buttons' actions; Next and Previous answer whether they moved.
    bool nextt_Click();
    bool PREVIOUS_Click();
    void Exitt_Click();
    void addclip_Click();
    void cont_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Cancel, Esc and the close box: the closing question while typed data would be lost.
    bool mayleave() override;

private:
    ClassRec& cls();
    Integer count();
    bool threeblank() const;
    bool checkname();
    bool checkid();
    bool checkentry();
    void appendentry();
    void savestudent(bool appended);
    void showstudent();
    void clearfields();
    void dropread();
    void hideframes();
    void showpage(int index);
    void TabStrip1_Click(int index);

    Integer slot_;
    Integer entrypos_ = 0;
    bool onstored_ = false;
    bool entered_ = false;
    bool clipread_ = false;
    bool idtyped_ = false;
    // A block read into the boxes whose student is not yet in the class; it goes in with the
    // entry when the entry is stored, whatever the ID became meanwhile.
    std::optional<StudentBlock> pending_;
    int helpcontext_ = 210;
    bool filling_ = false;
    bool tabguard_ = false;

    StudentBoxes boxes_;
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* pages_ = nullptr;
    QFrame* framecontrol[3] = {};
    QFrame* Frame2 = nullptr;
    QPushButton* addclip = nullptr;
    QPushButton* nextt = nullptr;
    QPushButton* PREVIOUS = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* Exitt[2] = {};
    QPushButton* cont = nullptr;
};

// Opens the portal modally on the current class (the class window redraws afterwards).
void showfrmadd();

}  // namespace tw
