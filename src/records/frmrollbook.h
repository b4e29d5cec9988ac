// View Roll Book Portal: every student's every mark in one read-only grid, failing and special
// marks in red. Its roster items re-sort the class while it is open; the order it found is put
// back when it closes, however it closes.
#pragma once

#include <QDialog>
#include <memory>

#include "core/types.h"
#include "platform/portal.h"

class QAction;

namespace tw {

class FlexGrid;
class RosterKeeper;
struct ClassRec;

class FRMROLLBOOK : public PortalDialog {
    Q_OBJECT
public:
    explicit FRMROLLBOOK(int slot, QWidget* parent = nullptr);
    ~FRMROLLBOOK() override;

    FlexGrid* Grid1 = nullptr;
    QAction* mnunameid = nullptr;
    QAction* mnunamenoid = nullptr;
    QAction* mnuidandname = nullptr;
    QAction* mnuidnoname = nullptr;
    QAction* mnudate = nullptr;
    QAction* mnutype = nullptr;
    QAction* mnunone = nullptr;
    QAction* mnuExit = nullptr;

    Integer rostermode = 57;
    Integer gradesort = 1;

    void rosteritem(Integer mode);
    void gradeitem(Integer sort);

    void done(int r) override;

private:
    ClassRec& cls() const;
    void fillrollbook();
    void clearrostermenus();
    void clearsortmenus();

    int slot_;
    std::unique_ptr<RosterKeeper> roster_;
};

}  // namespace tw
