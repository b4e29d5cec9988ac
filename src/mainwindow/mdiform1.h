// The main frame: an MDI parent holding the class windows. Its own menu bar (New, Open, the
// text import, Exit, the recent files, Help) is in view while no class window is open; the
// commands are handed to a launcher class window through the hand-over globals.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <array>

class QMdiArea;
class QMdiSubWindow;

namespace tw {

class Form1;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up: settings, then the command line (taken whole) opened as a class file.
    explicit MDIForm1(const QString& commandline = QString());
    // The same with each argument one class file, opened in turn while a slot is free.
    explicit MDIForm1(const QStringList& files);
    ~MDIForm1() override;

    // The frame of the program, or null before it exists.
    static MDIForm1* instance();

    QMdiArea* mdiarea() const { return mdi_; }
    QAction* item(const QString& name) const { return items_.value(name); }
    QMenuBar* ownmenus() const { return menubar_; }
    QMenuBar* shownmenus() const;
    std::array<QAction*, 5> mnuFileList{};
    QString cmdfile;  // the command line until the first recent-file open uses it

    // Event handlers.
    void mnuown_Click();
    void mnuwizard_Click();
    void mnuOpen_Click();
    void mnuLoadText_Click();
    void mnuFileList_Click(int index);
    void mnuExit_Click();
    void CommandsItem_Click();
    void mnuAbout_Click();
    void MDIForm_Activate();

    // Makes a class window an MDI child (once), shows it and makes it the active class window.
    void showclass(Form1* form);
    // The one rule of the frame, held at every moment: the class window in front is the active
    // one, its class is `curclass` and its menu bar is the one shown; the frame's own menu bar
    // shows only while no class window is open. With `wanted` (an open class window) that
    // window is brought to the front (from its icon too); without, the front is settled from the
    // MDI area (its active window, else the last one active that is still open; an icon only
    // while every class window is one). Every change of the front comes through here, and it
    // is the only writer of `curclass`.
    void holdfront(Form1* wanted = nullptr);
    // The class window in front, or null when none is open.
    Form1* front() const;
    // A class window has closed (its slot is free): the next one comes to the front.
    void classclosing(Form1* form);
    // True while the frame closes its windows to end the program (none of them leads on).
    bool closingdown() const { return closingdown_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MDIForm_Load(const QStringList& files);
    void placeclass(QMdiSubWindow* sub);
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    void handover();
    void showmenubar(QMenuBar* bar);
    void buildmenus();
    Form1* settledfront() const;

    QMdiArea* mdi_ = nullptr;
    QPointer<QMenuBar> menubar_;
    QWidget* menuholder_ = nullptr;
    // Never shown: the menu bars not in view wait here, so none is ever a window of its own.
    QWidget* menustash_ = nullptr;
    QPointer<QMenuBar> shown_;
    QPointer<Form1> front_;
    QHash<QString, QAction*> items_;
    bool closingdown_ = false;
};

// The recent-file list (`recentfiles`) and its menus in the frame and every class window.
void mruadd();      // the current class's file to the top
void mruupdate();   // `filename` out of the list
void shortpath();   // captions and shows the recent-file items
// The menu text of recent entry i (0..4), e.g. "&1. /home/ ... /Sample8.TLK": shown as
// "1. /home/ ... /Sample8.TLK", its digit the access key.
QString recentcaption(int i);

}  // namespace tw
