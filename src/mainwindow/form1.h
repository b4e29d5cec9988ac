// The class window: one per open class, an MDI child of the frame, with the grade grid, the
// toolbar, the status bar and the working menu bar (shown in the frame while it is active).
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <array>
#include <functional>
#include <string>

#include "core/types.h"

class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QStatusBar;
class QTimer;

namespace tw {

class FlexGrid;
struct ExportText;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The slot number in digits; empty for the launcher window.
    QString tag() const { return tag_; }
    void settag(int slot);
    int slot() const { return tag_.toInt(); }
    QString caption() const { return windowTitle(); }

    Integer saveanswer = 0;    // answer to the save question: 2 Cancel, 6 Yes, 7 No, 0 none
    Integer saveasfailed = 0;  // 1 when the last Save As wrote no file

    // Menu items (and submenu items) by name, toolbar buttons by key.
    QAction* item(const QString& name) const { return items_.value(name); }
    QAction* button(const QString& key) const { return buttons_.value(key); }
    QMenuBar* menus() const { return menubar_; }
    // Runs a menu item's command whatever the item's state (the grid's double click does).
    void command(const QString& name);
    QMdiSubWindow* subwindow() const { return sub_; }
    void setsubwindow(QMdiSubWindow* s) { sub_ = s; }

    FlexGrid* Grid1 = nullptr;
    QLabel* picture1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QAction*, 5> mnuFileList{};

    // Public procedures.
    void Opendiag();
    void saveas();
    void showform3();
    // Performs the frame's hand-over command (`actioncode`); the launcher window runs it.
    void Form_Load();
    void Form_Activate();
    // Closes the window the way its close box does: first the windows with typed entries for its
    // class, then the save question. True when closed.
    bool closewindow();
    // True when the last close was refused by a window that kept typed entries for the class.
    bool keptbywindow() const { return keptbywindow_; }
    // The save question of a closing of several classes, asked before any of them closes: false
    // when the teacher cancelled it (or the save failed). Answered No, the class's next close
    // in that closing asks no more; `forgetanswer` undoes that when the closing is called off.
    bool asksave();
    void forgetanswer() { answeredno_ = false; }
    // Makes this class window the one in front (active, its class current, its menu bar shown).
    void bringtofront();
    // The caption by the file rule, or "NewClass " and the slot with a leading blank.
    void captionbyfile();
    // The status bar's clock: shows the time and date now and waits for the next minute.
    void clocktick();
    QTimer* clock() const { return clock_; }

    // Handlers of the window's own commands.
    void mnuown_Click();
    void mnuwizard_Click();
    void mnuOpen_Click();
    void mnuclose_Click();
    void mnucloseall_Click();
    void mnusave_Click();
    void mnusaveas_Click();
    void mnuTransfer_Click();
    void mnuExit_Click();
    void mnuFileList_Click(int index);
    void mnuAdd_Click();
    void mmucomment_Click();
    void mnuEdit_Click();
    void mnuattsumm_Click();
    void mnupassenter_Click();
    void mnupasschange_Click();
    void mnupassdelete_Click();
    void mnuimportnames_Click();
    void mnugradesid_Click();
    void mnugradesname_Click();
    void mnuNametext_Click();
    void mnuBio_Click();
    void mnutestingInst_Click();
    void mnutestingInstwithout_Click();
    void CommandsItem_Click();
    void mnuAbout_Click();
    void Grid1_DblClick();
    void Grid1_MouseMove();
    void Toolbar2_ButtonClick(const QString& key);

protected:
    void closeEvent(QCloseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    bool Form_QueryUnload();
    void checksave();
    void openrecent();
    Form1* readintoslot(Integer slot, const std::string& path);
    // The class this window works on: its own; the launcher's is the one handed to it.
    int own() const;
    static void showopened(Form1* win);
    void makeclass();
    void printclass();
    void displaymode(Integer mode);
    void showcover(bool on);
    void setstatus();
    void showlocks();
    void buildmenus();
    void buildtoolbar();
    void buildstatusbar();
    void cascade();
    void horizontaltile();
    void listwindows(QMenu* menu);
    // Text exchange (form1text.cpp).
    std::string textsavedialog();
    void textopendialog();
    void exportnames();
    void exportinst();
    void importnames();
    void importinst();
    void writeexport(const std::string& path, const ExportText& text);

    QAction* additem(QMenu* menu, const char* name, const char* caption, bool enabled,
                     std::function<void()> command);
    // Runs a command of this window: on its own class, the window brought to the front first.
    void runcommand(const std::function<void()>& command);
    QMenu* addsubmenu(QMenu* menu, const char* name, const char* caption, bool enabled);

    QString tag_;
    QPointer<QMenuBar> menubar_;
    QMdiSubWindow* sub_ = nullptr;
    QHash<QString, QAction*> items_;
    QHash<QString, QAction*> buttons_;
    QHash<QString, std::function<void()>> commands_;
    int commanddepth_ = 0;  // commands under way (one may run another); the outermost announces
    std::array<QLabel*, 5> panels_{};
    QTimer* clock_ = nullptr;
    bool keptbywindow_ = false;  // the last close was refused by a window with typed entries
    bool answeredno_ = false;    // its save question, asked ahead by a closing, was answered No
};

// Runs a window command so that no exception escapes into the event loop.
void guarded(const std::function<void()>& command);

}  // namespace tw
