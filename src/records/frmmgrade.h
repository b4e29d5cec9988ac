// Missing Grades Portal: for one student at a time, the grade titles whose mark counts as
// missing, with the student's comment. Read-only; bound to the class it was opened for.
#pragma once

#include <QDialog>

#include "core/types.h"
#include "platform/portal.h"

class QAction;
class QLabel;
class QPlainTextEdit;

namespace tw {

class FlexGrid;
class ListBox;
struct ClassRec;

class frmMgrade : public PortalDialog {
    Q_OBJECT
public:
    explicit frmMgrade(int slot, QWidget* parent = nullptr);

    ListBox* List1 = nullptr;
    FlexGrid* grdgrade = nullptr;
    QPlainTextEdit* comments = nullptr;
    QLabel* Label1 = nullptr;
    QAction* mnunextt = nullptr;
    QAction* mnuprevious = nullptr;
    QAction* mnuExit = nullptr;

    Integer curstudent = 0;  // the student shown, from 1; 0 none

    void mnunextt_Click();
    void mnuprevious_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ClassRec& cls() const;
    void fillnames();
    void setupgrid();
    void fillmissing();
    void refresh();
    void List1_Click();

    int slot_;
};

}  // namespace tw
