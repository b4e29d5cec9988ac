// The class window's menu bar, toolbar and `setmenus`, and the commands that open portals.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <QPointer>

#include "core/classfile.h"
#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/settings.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/mdiform1.h"
#include "mainwindow/portals.h"
#include "platform/busy.h"
#include "platform/help.h"
#include "platform/icons.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

// True when the string is empty or holds only spaces; a recent-file slot or a class password
// counts as unset this way.
bool blank(const std::string& s)
{
    // find_first_not_of returns npos both for "" and for "   ", so both read as blank, while " a"
    // finds position 1 and is not blank.
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Creates a menu item owned by this window and files it in items_ under its object name, which is
// the key that item(), command() and setmenus use. When a command is given, it is also stored in
// commands_ so command() can run it by name, and the item's click is routed through runcommand.
// With a null command the item stays inert, and the caller wires it itself (modeitem does).
// QHash::insert replaces the entry, so a second item with the same name takes over the key.
QAction* Form1::additem(QMenu* menu, const char* name, const char* caption, bool enabled,
                        std::function<void()> cmd)
{
    // The action's parent is this window rather than the menu, so the window owns it and deletes
    // it with itself.
    auto* a = new QAction(QString::fromLatin1(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    menu->addAction(a);
    items_.insert(a->objectName(), a);
    if (cmd) {
        commands_.insert(a->objectName(), cmd);
        // cmd is captured by value, so the stored function lives on after this call returns.
        connect(a, &QAction::triggered, this, [this, cmd] { runcommand(cmd); });
    }
    return a;
}

// Every window command goes through here. It brings this window to the front, runs the command
// inside guarded with the window's class made current, and makes one class-change announcement
// when the outermost command ends. Nesting is counted in commanddepth_: a toolbar button that
// calls command("mnuMarks") runs runcommand inside runcommand, so the depth goes 1, 2 and back to
// 1, and only the drop to 0 announces.
void Form1::runcommand(const std::function<void()>& cmd)
{
    // The command may close and delete this window; the QPointer is then null, and no member is
    // touched afterwards.
    QPointer<Form1> self(this);
    // Read before the command runs, so the announcement names the class the command started on.
    const int slot = own();
    ++commanddepth_;
    // bringtofront and the command share one guarded call, so an exception in either ends the
    // command without escaping, and control still reaches the depth count below.
    guarded([&] {
        bringtofront();
        OnClass on(slot);  // its own class, whichever window another command left in front
        cmd();
    });
    // A deleted window takes its counter with it, so nothing is decremented and no announcement is
    // made.
    if (!self) {
        return;
    }
    // Where the command ends, its class's windows follow what it changed, once.
    if (--commanddepth_ == 0) {
        // The announcement is guarded as well, so a failure there cannot reach the event loop.
        guarded([&] { announceclasschange(slot); });
    }
}

// Works like additem but returns a submenu. The carrying action is registered in items_, so
// setmenus can enable or disable the whole branch through it. No command is stored, so command()
// does nothing for a submenu's name.
QMenu* Form1::addsubmenu(QMenu* menu, const char* name, const char* caption, bool enabled)
{
    // The submenu is parented to the menu that holds it, while its action belongs to this window.
    auto* sub = new QMenu(QString::fromLatin1(caption), menu);
    auto* a = new QAction(QString::fromLatin1(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setMenu(sub);
    a->setEnabled(enabled);
    menu->addAction(a);
    items_.insert(a->objectName(), a);
    return sub;
}

// Runs the stored command whether or not the item is enabled or visible; an unknown name, or a
// submenu's name, does nothing. Toolbar buttons reuse the menu commands this way.
void Form1::command(const QString& name)
{
    auto it = commands_.find(name);
    if (it != commands_.end()) {
        // Copying the function out of the hash keeps it valid even if commands_ changes while the
        // command runs.
        std::function<void()> cmd = it.value();
        runcommand(cmd);
    }
}

// Builds the full menu tree once for each window. The object names given here are the keys the
// rest of the code looks items up by. The enabled flags set here are the starting state; setmenus
// later switches items on or off by the class's contents.
void Form1::buildmenus()
{
    // Hidden until the frame shows it; never a window of its own.
    menubar_ = new QMenuBar(this);
    menubar_->hide();
    // A non-native bar stays an ordinary Qt widget inside this window instead of being handed to
    // the platform's global menu bar.
    menubar_->setNativeMenuBar(false);
    menubar_->setObjectName(QStringLiteral("Form1Menus"));
    QMenuBar* bar = menubar_;
    // Portal commands: set the hand-over globals, open the portal, redraw where marks changed.
    auto portal = [](const char* name) { return [name] { openportal(name); }; };
    // Unlike portal, this repaints through showform3 after the portal returns, for portals that
    // change what the grid shows.
    auto redraw = [this](const char* name) {
        // name points to a string literal, so it stays valid for as long as the stored command
        // exists.
        return [this, name] {
            openportal(name);
            showform3();
        };
    };

    // File
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QMenu* nw = addsubmenu(file, "mnuNew", "&New ", true);
    additem(nw, "mnuown", "Use the &Program", true, [this] { mnuown_Click(); });
    additem(nw, "mnuwizard", "Use the &Wizard", true, [this] { mnuwizard_Click(); });
    additem(file, "mnuOpen", "&Open...", true, [this] { mnuOpen_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Close and Close All start disabled; setmenus enables them once a class is loaded.
    additem(file, "mnuclose", "&Close ", false, [this] { mnuclose_Click(); });
    additem(file, "mnucloseall", "Clos&e All ", false, [this] { mnucloseall_Click(); });
    file->addSeparator();
    additem(file, "mnusave", "&Save", false, [this] { mnusave_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    additem(file, "mnusaveas", "Save &As...", false, [this] { mnusaveas_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    file->addSeparator();
    QMenu* pass = addsubmenu(file, "mnupassword", "Pass&word a File", true);
    additem(pass, "mnupassenter", "Ente&r  Password", true, [this] { mnupassenter_Click(); });
    additem(pass, "mnupasschange", "&Change Password", false, [this] { mnupasschange_Click(); });
    additem(pass, "mnupassdelete", "&Delete Password", false, [this] { mnupassdelete_Click(); });
    file->addSeparator();
    additem(file, "mnuclassinfo", "Class &Information", true, portal("frmclassinfo"));
    file->addSeparator();
    additem(file, "mnuTransfer", "&Transfer File ( Name/ID/Supp Info) to New Class", false,
            [this] { mnuTransfer_Click(); });
    QMenu* load = addsubmenu(file, "mnuLoadText", "&Load Text  File (Import)", true);
    additem(load, "mnuimportnames", "Import Names, ID's and Supp Info", true,
            [this] { mnuimportnames_Click(); });
    additem(load, "mnugradesid", "Import Testing Instruments  by  ID", true,
            [this] { mnugradesid_Click(); });
    additem(load, "mnugradesname", "Import Testing Instruments by Name", true,
            [this] { mnugradesname_Click(); });
    QMenu* text = addsubmenu(file, "mnuText", "Sa&ve Text (Export)", false);
    // This table and exporthandlers run in parallel, so index i pairs an item name with its
    // handler; both hold four entries, matching the loop bound.
    const std::pair<const char*, const char*> exports[] = {
        {"mnuNametext", "Names and ID's"},
        {"mnuBio", "Names, ID's plus Supp. Info."},
        {"mnutestingInst", "Names, ID's plus Testing Instruments with Headers"},
        {"mnutestingInstwithout", "Names, ID's plus Testing Instruments without Headers"}};
    const std::function<void()> exporthandlers[] = {
        [this] { mnuNametext_Click(); }, [this] { mnuBio_Click(); },
        [this] { mnutestingInst_Click(); }, [this] { mnutestingInstwithout_Click(); }};
    for (int i = 0; i < 4; ++i) {
        additem(text, exports[i].first, exports[i].second, true, exporthandlers[i]);
    }
    file->addSeparator();
    additem(file, "mnuFont", "Printer &Font", true, portal("printerfont"));
    additem(file, "mnuPrinterSetUp", "&Printer Set Up...", true, portal("printersetup"));
    additem(file, "mnumargins", "Printer &Margins", true, portal("frmmargins"));
    file->addSeparator();
    additem(file, "mnuExit", "E&xit", true, [this] { mnuExit_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    file->addSeparator();
    // Five recent-file items are made hidden with empty captions, named mnuFileList0 to
    // mnuFileList4; each passes its own index to mnuFileList_Click.
    for (int i = 0; i < 5; ++i) {
        QByteArray name = "mnuFileList" + QByteArray::number(i);
        mnuFileList[i] = additem(file, name.constData(), "", true, [this, i] { mnuFileList_Click(i); });
        mnuFileList[i]->setVisible(false);
    }
    // Only slots whose recentfiles entry is not blank are captioned and shown. For example, if
    // only entry 2 is blank, items 0, 1, 3 and 4 appear and item 2 stays hidden.
    for (int i = 0; i < 5; ++i) {
        if (!blank(recentfiles[i])) {
            mnuFileList[i]->setText(recentcaption(i));
            mnuFileList[i]->setVisible(true);
        }
    }

    // Roster
    QMenu* roster = bar->addMenu(QStringLiteral("&Roster"));
    roster->setObjectName(QStringLiteral("mnuRoster"));
    additem(roster, "mnuAdd", "&Add Student", true, [this] { mnuAdd_Click(); });
    additem(roster, "mmucomment", "Add &Comment", false, [this] { mmucomment_Click(); });
    additem(roster, "mnuDelete", "&Delete Student", false, redraw("frmdelete"));
    additem(roster, "mnuEdit", "&Edit ", false, [this] { mnuEdit_Click(); });
    roster->addSeparator();
    QMenu* display = addsubmenu(roster, "mnudisplay", "&Sort Roster", false);
    // A click on a display-mode item checks nothing by itself: the activation step sets the
    // check marks, and only for a class with students.
    auto modeitem = [this](QMenu* menu, const char* name, const char* caption, Integer mode) {
        // A null command keeps additem from wiring the click, because this item needs its own
        // handler that receives the checked flag.
        QAction* a = additem(menu, name, caption, true, nullptr);
        a->setCheckable(true);
        std::function<void()> cmd = [this, a, mode] {
            // Only the mode 82 item checks itself before the mode is applied; the other three
            // items leave their marks to the activation step.
            if (mode == 82) {
                a->setChecked(true);
            }
            displaymode(mode);
        };
        commands_.insert(a->objectName(), cmd);
        // Qt flips a checkable action before it emits triggered(checked); setting it back to
        // !checked restores the earlier mark, so only the command decides the marks.
        connect(a, &QAction::triggered, this, [this, a, cmd](bool checked) {
            a->setChecked(!checked);  // undo the toggle of the click
            runcommand(cmd);
        });
    };
    QMenu* byname = addsubmenu(display, "mnubyname", "By &Name", true);
    modeitem(byname, "mnunamefirst", "Display With &ID", 68);
    modeitem(byname, "mnuname", " Display &Without ID", 57);
    QMenu* byid = addsubmenu(display, "mnubyid", "By &ID", true);
    modeitem(byid, "mnuidfirst", " Display With &Name", 82);
    modeitem(byid, "mnuid", "Display &Without  Name", 73);

    // Records
    QMenu* records = bar->addMenu(QStringLiteral("R&ecords"));
    records->setObjectName(QStringLiteral("mnuRecords"));
    QMenu* enter = addsubmenu(records, "mnuEnter", "&Enter Records", true);
    additem(enter, "mnuMarks", "&Grades", true, redraw("frmMarks"));
    additem(enter, "mnuAttend", "Daily &Attendance", true, [] {
        // The portal reads the opcode hand-over global, so it must be set before openportal;
        // frmAtt is opened with 15, 25 or 112 from the different items here.
        opcode = 15;
        openportal("frmAtt");
    });
    additem(enter, "mnuattsumm", "&Summary Attendance", true, [this] { mnuattsumm_Click(); });
    additem(enter, "mnuTransfergrade", "T&ransfer Grade Between Classes", false, [] {
        opcode = 157;
        openportal("frmdGrade");
    });
    enter->addSeparator();
    QMenu* emarks = addsubmenu(enter, "mnuEMarks", "&Edit Grades", false);
    additem(emarks, "mnuEMarksT", "By &Title of Grade", false, [this] {
        // curindex is reset to 0 before the grade editor opens, as mnuEdit_Click does before
        // frmEdit.
        curindex = 0;
        openportal("frmEmarks");
        showform3();
    });
    additem(emarks, "mnuEMarksS", "By &Student Name", false, redraw("frmEMarksS"));
    additem(enter, "mnucat", "Edit &Modifiable Grade Type Categories", false, portal("frmcategories"));
    additem(enter, "mnuLetter", "Edit &Numerical Values for  Letter Grades", true, portal("frmletter"));
    additem(enter, "mnureorder", "Edit &Order of Grade Title", false, [this] {
        opcode = 269;
        openportal("frmdGrade");
        showform3();
    });
    additem(enter, "mnuedaily", "Ed&it/Delete  Daily Attendance", false, [] {
        opcode = 25;
        openportal("frmAtt");
    });
    additem(enter, "mnuEAttend", "E&dit Summary Attendance ", false, portal("frmEatt"));
    enter->addSeparator();
    additem(enter, "mnuDMarks", "De&lete Grades", false, [this] {
        opcode = 121;
        openportal("frmdGrade");
        showform3();
    });
    additem(enter, "mnuDAttend", "Delete Summary A&ttendance", false, portal("frmDatt"));
    records->addSeparator();
    QMenu* view = addsubmenu(records, "mnuViewRecords", "&View Records", true);
    additem(view, "mnuonegrade", "Screen - &One Grade", false, portal("frmsingles"));
    additem(view, "mnuVScreen", "Screen - &All Information", false, portal("frminfo"));
    additem(view, "mnuRollBook", "Screen - &Roll Book", false, portal("FRMROLLBOOK"));
    additem(view, "mnuattscreen", "Screen - &Daily Attendance", false, [] {
        opcode = 112;
        openportal("frmAtt");
    })->setVisible(false);
    view->addSeparator();
    additem(view, "mnuMGrades", "&Missing Grades", false, portal("frmMgrade"));

    // Compute Avg.
    QMenu* compute = bar->addMenu(QStringLiteral("&Compute Avg."));
    compute->setObjectName(QStringLiteral("mnuCompute"));
    // methods and editors run in parallel, and the index m becomes curmethod, 0 to 3. Both
    // point-based items open frmpoints, so that portal has only curmethod to tell them apart.
    QMenu* makeup = addsubmenu(compute, "mnuequalW", "&Make Up Grades", false);
    const std::pair<const char*, const char*> methods[] = {
        {"mnuindweights", "Assign Weights to &Individual Items "},
        {"mnupercent", "Assign Weights by &Type"},
        {"mnupoints", "Use &Points "},
        {"mnuPointsType", "Use Points &And Types "}};
    const char* editors[] = {"frmweights", "frmpercents", "frmpoints", "frmpoints"};
    for (Integer m = 0; m < 4; ++m) {
        const char* editor = editors[m];
        additem(makeup, methods[m].first, methods[m].second, true, [m, editor] {
            curmethod = m;
            openportal(editor);
        });
    }
    compute->addSeparator();
    additem(compute, "mnuoptions", "Use &Current Weights/Rounding Settings", false, [] {
        opcode = 82;
        openportal("frmoptions");
    });

    // Print
    QMenu* print = bar->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    const std::pair<const char*, const char*> prints[] = {{"mnuView", "&Print Full Class"},
                                                          {"mnuVPrinter", "Print &Student Records"},
                                                          {"mnuroster", "Print &Roster"}};
    // m runs from 1 to 3 and indexes the table at m - 1. For example, Print Roster is m = 3, so
    // frmprintall opens with printmode 3.
    for (Integer m = 1; m <= 3; ++m) {
        additem(print, prints[m - 1].first, prints[m - 1].second, false, [m] {
            printmode = m;
            openportal("frmprintall");
        });
    }
    additem(print, "mnuprtgrade", "Print &Computed Averages", false, [] {
        opcode = 69;
        openportal("frmoptions");
    });
    additem(print, "mnumulti", "Print C&ombined Classes", false, portal("frmmulti"));

    // Statistics: a command on the bar itself.
    {
        // The Statistics action is built by hand because it sits on the bar itself, and additem
        // only adds to a QMenu. It is registered in items_ and commands_ in the same way, so
        // setmenus and the Graph button can still reach it.
        auto* a = new QAction(QStringLiteral("&Statistics"), this);
        a->setObjectName(QStringLiteral("mnuStatistic"));
        a->setEnabled(false);
        bar->addAction(a);
        items_.insert(a->objectName(), a);
        std::function<void()> cmd = [] {
            printmode = 2;
            openportal("frmstatistic");
        };
        commands_.insert(a->objectName(), cmd);
        connect(a, &QAction::triggered, this, [this, cmd] { runcommand(cmd); });
    }

    // Tools
    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    additem(tools, "mnuwordproc", "&Word Processing", false, [] {
        // The inner guarded call lets busycursor(false) run even when opening the portal throws.
        busycursor(true);
        guarded([] { openportal("frmwrdproc"); });
        busycursor(false);
    });
    additem(tools, "mnuSeating", "&Seating Chart", false, portal("frmseating"));

    // Window
    QMenu* window = bar->addMenu(QStringLiteral("&Window"));
    window->setObjectName(QStringLiteral("mnuWindow"));
    additem(window, "mnucascade", "&Cascade", true, [this] { cascade(); });
    additem(window, "mnhorizontal", "&Horizontal Tile", true, [this] { horizontaltile(); });
    // The list of windows is rebuilt each time the menu is about to open, so it matches the
    // windows open at that moment.
    connect(window, &QMenu::aboutToShow, this, [this, window] { listwindows(window); });

    // Help
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    additem(help, "CommandsItem", "&Contents", true, [this] { CommandsItem_Click(); })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    additem(help, "mnuAbout", "&About...", true, [this] { mnuAbout_Click(); });
}

// Builds the toolbar from a fixed layout. Each button is owned by Toolbar2, filed in buttons_
// under its key, carries its 1-based position as data, and is routed through runcommand to
// Toolbar2_ButtonClick.
void Form1::buildtoolbar()
{
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setMovable(false);
    Toolbar2->setFloatable(false);
    Toolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button {
        const char* key;
        const char* tip;
        bool enabled;
        const char* icon;  // freedesktop icon name
    };
    // Positions 1..18; a null key is the separator (4) or an empty space (15, 17).
    const Button layout[] = {{"New", "Create a New Class", true, "document-new"},
                             {"Open", "Open an Existing File", true, "document-open"},
                             {"Save", "Save a Modified File", false, "document-save"},
                             {nullptr, nullptr, false, nullptr},
                             {"Student", "Add a New Student", false, "contact-new"},
                             {"Roster", "Edit Student Information", false, "x-office-address-book"},
                             {"Grades", "Enter Grades", false, "accessories-text-editor"},
                             {"Cgrades", "Edit Grades", false, "document-properties"},
                             {"Attendance", "Enter  Attendance", false, "appointment-new"},
                             {"Eatt", "Edit  Attendance", false, "x-office-calendar"},
                             {"View", "View Student Records", false, "edit-find"},
                             {"Print", "Print Records", false, "document-print"},
                             {"Average", "Make Up Grades", false, "accessories-calculator"},
                             {"Graph", "Statistics ", false, "x-office-spreadsheet"},
                             {nullptr, nullptr, false, nullptr},
                             {"Exit", "Exit the Program", true, "application-exit"},
                             {nullptr, nullptr, false, nullptr},
                             {"Help", "Tallwick Help", true, "help-browser"}};
    // Gaps are counted too, so the position of each entry matches the numbering above, and the
    // separator test at 4 lines up.
    int position = 0;
    for (const Button& b : layout) {
        ++position;
        if (!b.key) {
            if (position == 4) {
                Toolbar2->addSeparator();
            } else {
                // Positions 15 and 17 become 16-pixel blank widgets rather than separators.
                auto* space = new QWidget(Toolbar2);
                space->setFixedWidth(16);
                Toolbar2->addWidget(space);
            }
            continue;
        }
        auto* a = new QAction(QString::fromLatin1(b.key), Toolbar2);
        // The key's first letter is passed to themeicon along with the icon name.
        a->setIcon(themeicon(QString::fromLatin1(b.icon), QLatin1Char(b.key[0])));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setEnabled(b.enabled);
        a->setData(position);
        Toolbar2->addAction(a);
        // The tool button widget is given the same name as its action, so it can be found by name
        // as well.
        if (QWidget* w = Toolbar2->widgetForAction(a)) {
            w->setObjectName(QString::fromLatin1(b.key));
        }
        buttons_.insert(a->objectName(), a);
        QString key = a->objectName();
        // The key is copied into the outer lambda; the inner lambda captures by reference, which
        // holds because runcommand calls it before returning.
        connect(a, &QAction::triggered, this, [this, key] { runcommand([&] { Toolbar2_ButtonClick(key); }); });
    }
    addToolBar(Qt::TopToolBarArea, Toolbar2);
}

// Handles toolbar clicks by key. Most buttons reuse a menu command through command(), which nests
// inside the button's own runcommand. Average picks the make-up editor from the class's
// weightmethod: 1 gives mnupercent, 2 mnupoints, 3 mnuPointsType, and any other value
// mnuindweights. An unknown key does nothing.
void Form1::Toolbar2_ButtonClick(const QString& key)
{
    if (key == QLatin1String("New")) {
        actioncode = 15;
        makeclass();
    } else if (key == QLatin1String("Open")) {
        actioncode = 20;
        Opendiag();
        // actioncode is cleared once the dialog returns, so the open code holds only while
        // Opendiag runs.
        actioncode = 0;
    } else if (key == QLatin1String("Save")) {
        mnusave_Click();
    } else if (key == QLatin1String("Student")) {
        mnuAdd_Click();
    } else if (key == QLatin1String("Roster")) {
        mnuEdit_Click();
    } else if (key == QLatin1String("Grades")) {
        command(QStringLiteral("mnuMarks"));
    } else if (key == QLatin1String("Cgrades")) {
        command(QStringLiteral("mnuEMarksT"));
    } else if (key == QLatin1String("Attendance")) {
        command(QStringLiteral("mnuAttend"));
    } else if (key == QLatin1String("Eatt")) {
        command(QStringLiteral("mnuedaily"));
    } else if (key == QLatin1String("View")) {
        command(QStringLiteral("mnuVScreen"));
    } else if (key == QLatin1String("Print")) {
        printclass();
    } else if (key == QLatin1String("Average")) {
        switch (workclass().weightmethod) {
        case 1: command(QStringLiteral("mnupercent")); break;
        case 2: command(QStringLiteral("mnupoints")); break;
        case 3: command(QStringLiteral("mnuPointsType")); break;
        default: command(QStringLiteral("mnuindweights")); break;
        }
    } else if (key == QLatin1String("Graph")) {
        command(QStringLiteral("mnuStatistic"));
    } else if (key == QLatin1String("Exit")) {
        mnuExit_Click();
    } else if (key == QLatin1String("Help")) {
        CommandsItem_Click();
    }
}

// Does the same as the Print Full Class item: printmode 1, then the print portal.
void Form1::printclass()
{
    printmode = 1;
    openportal("frmprintall");
}

// ---- commands of this window ------------------------------------------------------------------

void Form1::mnuAdd_Click()
{
    // The grid is repainted after the portal returns, so it shows any student just added.
    openportal("frmAdd");
    showform3();
}

void Form1::mnuEdit_Click()
{
    // Both hand-over globals are set before frmEdit opens: curindex starts at 0, and opcode is 25.
    curindex = 0;
    opcode = 25;
    openportal("frmEdit");
    showform3();
}

void Form1::mmucomment_Click()
{
    // Add Comment opens the same student editor as Edit, with one more repaint afterwards.
    mnuEdit_Click();
    showform3();
}

void Form1::displaymode(Integer mode)
{
    // The mode goes to the nameid global, and Form_Activate then redraws with it; the modeitem
    // comment puts the check marks in that step.
    nameid = mode;
    Form_Activate();
}

void Form1::mnuattsumm_Click()
{
    // A class holds at most 20 summary periods: with 19 the portal opens, with 20 only the note is
    // shown.
    if (workclass().nperiods < 20) {
        openportal("frmAtsum");
    } else {
        MsgBox(QStringLiteral("You have entered the maximum number of summary attendance periods "
                              "allowed for this class."),
               mb::OKOnly, QString::fromLatin1(noteteacher));
    }
}

void Form1::mnupassenter_Click()
{
    opcode = 17;
    openportal("frmpassword");
    // When the portal leaves opcode at 50, the file is saved at once.
    if (opcode == 50) {
        mnusave_Click();
    }
}

void Form1::mnupasschange_Click()
{
    opcode = 19;
    openportal("frmpassword");
    if (opcode == 50) {
        mnusave_Click();
    }
}

void Form1::mnupassdelete_Click()
{
    // A blank password means there is nothing to delete, so the question is never asked.
    if (blank(workclass().password)) {
        MsgBox(QStringLiteral("The file isn't password-protected."), mb::OKOnly,
               QStringLiteral("Note to the teacher."));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete the password?"), mb::YesNo,
               QStringLiteral("Note to the teacher")) != mb::Yes) {
        return;
    }
    opcode = 21;
    openportal("frmpassword");
    if (opcode == 50) {
        mnusave_Click();
        // After a deletion that was saved, the three password items switch to the no-password
        // state: Enter is enabled, Change and Delete are disabled.
        item(QStringLiteral("mnupassenter"))->setEnabled(true);
        item(QStringLiteral("mnupasschange"))->setEnabled(false);
        item(QStringLiteral("mnupassdelete"))->setEnabled(false);
    }
}


void Form1::CommandsItem_Click()
{
    showhelp(QString::fromStdString(helpfile));
}

void Form1::mnuAbout_Click()
{
    showabout(this);
}

void Form1::cascade()
{
    // The MDI area of the frame cascades all its windows; without a frame, nothing happens.
    if (MDIForm1* f = MDIForm1::instance()) {
        f->mdiarea()->cascadeSubWindows();
    }
}

// Stacks the visible, non-minimized windows, each one as wide as the area and given an equal share
// of its height.
void Form1::horizontaltile()
{
    MDIForm1* f = MDIForm1::instance();
    if (!f) {
        return;
    }
    // One window above the other, each the full width of the frame.
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* s : f->mdiarea()->subWindowList()) {
        if (s->isVisible() && !s->isMinimized()) {
            subs.append(s);
        }
    }
    if (subs.isEmpty()) {
        return;
    }
    QRect area = f->mdiarea()->viewport()->rect();
    // Integer division leaves any remainder unused at the bottom. For example, a 601-pixel area
    // and 3 windows give h = 200, with windows at y 0, 200 and 400.
    int h = area.height() / static_cast<int>(subs.size());
    for (int i = 0; i < subs.size(); ++i) {
        // showNormal comes first, so a maximized or minimized-state window takes the new geometry.
        subs[i]->showNormal();
        subs[i]->setGeometry(0, i * h, area.width(), h);
    }
}

// Removes the entries tagged "windowlist" from the last showing, keeping Cascade and Horizontal
// Tile. It then adds a separator and one numbered entry for each window, with the front window
// checked.
void Form1::listwindows(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        if (a->property("windowlist").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    MDIForm1* f = MDIForm1::instance();
    if (!f) {
        return;
    }
    const QList<QMdiSubWindow*> subs = f->mdiarea()->subWindowList();
    if (subs.isEmpty()) {
        return;
    }
    QAction* sep = menu->addSeparator();
    sep->setProperty("windowlist", true);
    int n = 0;
    for (QMdiSubWindow* s : subs) {
        QString t = s->windowTitle();
        t.replace(QLatin1String("[*][*]"), QLatin1String("[*]"));  // as the title bar shows it
        // The ampersand is doubled so it shows as text instead of marking a shortcut key: "Math &
        // Art" becomes "Math && Art", which displays "Math & Art".
        t.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Numbering starts at 1 with a mnemonic, so the first entry reads "&1 " followed by the
        // title.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(t));
        a->setProperty("windowlist", true);
        a->setCheckable(true);
        a->setChecked(f->front() && s == f->front()->subwindow());
        // A window that closes after the menu was built leaves the QPointer null, and its entry
        // then does nothing.
        QPointer<Form1> target(qobject_cast<Form1*>(s->widget()));
        connect(a, &QAction::triggered, this, [f, target] {
            if (target) {
                guarded([&] { f->holdfront(target); });
            }
        });
    }
}

// ---- setmenus -----------------------------------------------------------------------------------

void setmenus(bool enabled)
{
    // Acts on the window of the current work class; with no such window, nothing changes. The base
    // items always follow enabled. The other groups are touched only when the class has the
    // matching content (a password, grade titles, summary periods, days), and otherwise stay as
    // they were.
    Form1* w = classwindow(workslot());
    if (!w) {
        return;
    }
    const ClassRec& c = workclass();
    auto set = [w](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) {
            // Names with no registered item are skipped, because QHash::value returns null for a
            // missing key.
            if (QAction* a = w->item(QString::fromLatin1(n))) {
                a->setEnabled(on);
            }
        }
    };
    auto setbuttons = [w](std::initializer_list<const char*> keys, bool on) {
        for (const char* k : keys) {
            if (QAction* a = w->button(QString::fromLatin1(k))) {
                a->setEnabled(on);
            }
        }
    };
    set({"mnuclose", "mnucloseall", "mnusaveas", "mnudisplay", "mnuDelete", "mmucomment", "mnuEdit",
         "mnuText", "mnuTransfer", "mnuEMarksS", "mnucat", "mnuroster", "mnuwordproc", "mnuSeating"},
        enabled);
    // Only a class with a password touches these items: Change and Delete follow enabled, and
    // Enter takes the opposite. With setmenus(true), Enter is disabled and the other two are
    // enabled.
    if (!blank(c.password)) {
        set({"mnupassdelete", "mnupasschange"}, enabled);
        set({"mnupassenter"}, !enabled);
    }
    setbuttons({"Save", "Student", "Roster", "Grades", "Attendance", "Print"}, enabled);
    set({"mnusave"}, enabled);
    // The grade items and buttons change only once the class has at least one grade title.
    if (c.ntitles > 0) {
        set({"mnuTransfergrade", "mnuEMarks", "mnucat", "mnureorder", "mnuEMarksT", "mnuRollBook",
             "mnuDMarks", "mnuVScreen", "mnuView", "mnumulti", "mnuVPrinter", "mnuMGrades",
             "mnuequalW", "mnupoints", "mnuStatistic", "mnuonegrade"},
            enabled);
        setbuttons({"Cgrades", "View", "Average", "Graph"}, enabled);
    }
    if (c.nperiods > 0) {
        set({"mnuEAttend", "mnuDAttend", "mnuVScreen", "mnuVPrinter", "mnuView"}, enabled);
    }
    // Days of attendance also decide whether the daily attendance screen item is shown at all, not
    // only whether it is enabled.
    if (c.ndays > 0) {
        if (QAction* a = w->item(QStringLiteral("mnuattscreen"))) {
            a->setVisible(enabled);
            a->setEnabled(enabled);
        }
        set({"mnuedaily", "mnuVPrinter", "mnuView"}, enabled);
        setbuttons({"Eatt", "View"}, enabled);
    }
}

}  // namespace tw
