// Display Single Grade Portal: one grade title for the whole class, in roster order or ranked.
// Read-only for marks; its roster items re-sort the class while it is open, and the order it
// found is put back when it closes, however it closes.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "core/types.h"
#include "platform/portal.h"

class QAction;
class QLabel;

namespace tw {

class FlexGrid;
class ListBox;
class RosterKeeper;
struct ClassRec;

class frmsingles : public PortalDialog {
    Q_OBJECT
public:
    explicit frmsingles(int slot, QWidget* parent = nullptr);
    ~frmsingles() override;

    ListBox* lstName = nullptr;
    QLabel* Title = nullptr;
    QLabel* code = nullptr;
    QLabel* testdate = nullptr;
    QLabel* typecat = nullptr;
    FlexGrid* Grid1 = nullptr;
    QAction* mnunamewith = nullptr;
    QAction* mnunamewithout = nullptr;
    QAction* mnuidwith = nullptr;
    QAction* mnuidwithout = nullptr;
    QAction* mnuheighest = nullptr;
    QAction* mnulowest = nullptr;
    QAction* mnunone = nullptr;
    QAction* mnunext = nullptr;
    QAction* mnuprevious = nullptr;
    QAction* mnuExit = nullptr;

    Integer curtitle = 0;
    Integer rostermode = 57;

    void lstName_Click();
    void rank(bool highfirst);
    void mnunone_Click();
    void rosteritem(Integer mode);
    void mnunext_Click();
    void mnuprevious_Click();
    void mnuExit_Click();

    void done(int r) override;

private:
    ClassRec& cls() const;
    void filltitles();
    void fillsingle(const std::vector<int>& order);
    void showtitle();
    void checkroster();

    int slot_;
    std::unique_ptr<RosterKeeper> roster_;
};

}  // namespace tw
