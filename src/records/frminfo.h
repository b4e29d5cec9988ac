// Show Information Portal: one student's marks, summary attendance and comment. Read-only;
// bound to the class it was opened for. Sets `curindex` to the student shown.
#pragma once

#include <QDialog>

#include "core/types.h"
#include "platform/portal.h"

class QAction;
class QPlainTextEdit;

namespace tw {

class FlexGrid;
class ListBox;
struct ClassRec;

class frminfo : public PortalDialog {
    Q_OBJECT
public:
    explicit frminfo(int slot, QWidget* parent = nullptr);

    ListBox* List1 = nullptr;
    FlexGrid* grdgrade = nullptr;
    FlexGrid* grdatt = nullptr;
    QPlainTextEdit* comments = nullptr;
    QAction* mnuext = nullptr;
    QAction* mnuprevious = nullptr;
    QAction* mnugraph = nullptr;
    QAction* mnuExit = nullptr;

    void mnuext_Click();
    void mnuprevious_Click();
    void mnugraph_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ClassRec& cls() const;
    void fillnames();
    void showgrades();
    void showatt();
    void showstudent();
    void List1_Click();

    int slot_;
};

}  // namespace tw
