// The class window: its slot, opening, new classes, saving, closing and activation.
#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <exception>
#include <optional>

#include "core/classfile.h"
#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "mainwindow/classwin.h"
#include "mainwindow/gradegrid.h"
#include "mainwindow/mdiform1.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/clock.h"
#include "platform/flexgrid.h"
#include "platform/icons.h"
#include "platform/keylocks.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/printtarget.h"

namespace tw {

namespace {

QString note() { return QString::fromLatin1(noteteacher); }

// The folder of a path, up to and including its last "/".
std::string folderof(const std::string& path)
{
    std::size_t p = path.rfind('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

void changefolder(const std::string& dir)
{
    if (!dir.empty()) {
        QDir::setCurrent(QString::fromStdString(dir));
    }
}

// A class opened or made (a new class by program or wizard, finished or cancelled) while other
// windows stay open hands nothing on to them: the hand-over values that reading a class and the
// new-class portals write are put back as the command ends.
class KeepHandover {
public:
    KeepHandover() = default;
    KeepHandover(const KeepHandover&) = delete;
    KeepHandover& operator=(const KeepHandover&) = delete;
    ~KeepHandover()
    {
        opcode = opcode_;
        curmethod = method_;
        curindex = index_;
        printmode = mode_;
        reportcode = report_;
    }

private:
    Integer opcode_ = opcode, method_ = curmethod, index_ = curindex, mode_ = printmode, report_ = reportcode;
};

}  // namespace

void guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception&) {
        // A window command never takes the program down; the class stays as it was left.
    }
}

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Every class window that loads takes the printer's paper and orientation as they are now.
    printpaper = static_cast<Integer>(printer().PaperSize());
    printorient = static_cast<Integer>(printer().Orientation());

    auto* body = new QWidget(this);
    auto* stack = new QStackedLayout(body);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    Grid1 = new FlexGrid(body);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->grid().setRows(28);
    Grid1->grid().setCols(11);
    Grid1->grid().setFixedRows(2);
    Grid1->grid().setFixedCols(2);
    picture1 = new QLabel(body);
    picture1->setObjectName(QStringLiteral("picture1"));
    picture1->setAlignment(Qt::AlignCenter);
    picture1->setText(QStringLiteral("Tallwick"));
    picture1->setAutoFillBackground(true);
    stack->addWidget(Grid1);
    stack->addWidget(picture1);
    picture1->hide();
    setCentralWidget(body);
    connect(Grid1, &FlexGrid::DblClick, this, [this] { runcommand([this] { Grid1_DblClick(); }); });
    connect(Grid1, &FlexGrid::MouseMove, this, [this] { Grid1_MouseMove(); });

    buildmenus();
    buildtoolbar();
    buildstatusbar();
    setWindowIcon(programicon());
    resize(760, 480);
}

Form1::~Form1()
{
    delete menubar_.data();
}

void Form1::settag(int slot)
{
    tag_ = QString::number(slot);
}

int Form1::own() const
{
    return tag_.isEmpty() ? workslot() : slot();
}

void Form1::showcover(bool on)
{
    // The cover stands in for a class only in a window that holds none: a window of another
    // class keeps showing its own while a new one is made or opened.
    if (on && !tag_.isEmpty()) {
        return;
    }
    picture1->setVisible(on);
    if (on) {
        picture1->raise();
    }
}

void Form1::setstatus()
{
    clocktick();
    showlocks();
}

void Form1::showlocks()
{
    if (!panels_[1]) {
        return;
    }
    // Greyed while the lock is off; empty where the display does not tell.
    const KeyLocks k = keylocks();
    panels_[1]->setText(k.known ? QStringLiteral("CAPS") : QString());
    panels_[1]->setEnabled(k.known && k.caps);
    panels_[2]->setText(k.known ? QStringLiteral("NUM") : QString());
    panels_[2]->setEnabled(k.known && k.num);
}

void Form1::clocktick()
{
    if (!panels_[3]) {
        return;
    }
    const QDateTime now = currentdatetime();
    const QLocale loc = userlocale();
    QString format = loc.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]s+")));  // a minute clock has no seconds
    panels_[3]->setText(loc.toString(now.time(), format));
    panels_[4]->setText(loc.toString(now.date(), shortdateformat()));
    // Again just after the minute turns (the date turns with it).
    const int left = 60000 - (now.time().second() * 1000 + now.time().msec());
    clock_->start(left + 250);
}

void Form1::buildstatusbar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const char* texts[] = {"F1=Context-Sensitive HELP", "", "", "", ""};
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(QString::fromLatin1(texts[i]), StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        StatusBar1->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
    }
    setStatusBar(StatusBar1);
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("StatusClock"));
    clock_->setSingleShot(true);
    clock_->setTimerType(Qt::PreciseTimer);  // a coarse timer may turn the minute seconds late
    connect(clock_, &QTimer::timeout, this, [this] { clocktick(); });
    watchkeylocks(this, [this] { showlocks(); });
    setstatus();
}

void Form1::captionbyfile()
{
    const ClassRec& c = classes[slot() >= 1 && slot() <= maxopen ? slot() : workslot()];
    if (!c.filepath.empty()) {
        // "[*]" in a title is Qt's mark for unsaved changes; a file named with it keeps it.
        setWindowTitle(filenametext(c.filepath).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    } else {
        setWindowTitle(QStringLiteral("NewClass ") +
                       QString::fromStdString(numtext(static_cast<long long>(slot()))));
    }
}

// ---- activation and the grid --------------------------------------------------------------

void Form1::Form_Load()
{
    switch (actioncode) {
    case 9:
        openrecent();
        break;
    case 10:
    case 15:
        makeclass();
        actioncode = 0;
        break;
    case 20:
        Opendiag();
        actioncode = 0;
        break;
    case 501:
        mnuimportnames_Click();
        break;
    default:
        break;
    }
}

void Form1::Form_Activate()
{
    if (tag_.isEmpty()) {
        return;
    }
    MDIForm1* frame = MDIForm1::instance();
    if (frame && sub_ && frame->front() != this) {
        frame->holdfront(this);  // it comes to the front, which runs this step
        return;
    }
    OnClass on(slot());
    setstatus();
    if (classes[slot()].nstudents < 1) {
        showform3();  // the headings of an empty class
        return;
    }
    const char* modes[] = {"mnunamefirst", "mnuname", "mnuidfirst", "mnuid"};
    for (const char* m : modes) {
        item(QString::fromLatin1(m))->setChecked(false);
    }
    bool moved = false;
    switch (nameid) {
    case 73:
        moved = sortbyid();
        item(QStringLiteral("mnuid"))->setChecked(true);
        break;
    case 57:
        moved = sortbyname();
        item(QStringLiteral("mnuname"))->setChecked(true);
        break;
    case 82:
        moved = sortbyid();
        item(QStringLiteral("mnuidfirst"))->setChecked(true);
        break;
    default:
        moved = sortbyname();
        item(QStringLiteral("mnunamefirst"))->setChecked(true);
        break;
    }
    showform3();
    StatusBar1->show();
    // Its activation sorts the class in the display mode in force: when that moved a student
    // outside a command (which announces where it ends), the class's windows follow the order now.
    if (moved && commanddepth_ == 0) {
        guarded([&] { announceclasschange(slot()); });
    }
}

void Form1::focusInEvent(QFocusEvent* e)
{
    QMainWindow::focusInEvent(e);
    bringtofront();
}

void Form1::bringtofront()
{
    if (tag_.isEmpty()) {
        return;
    }
    if (MDIForm1* frame = MDIForm1::instance(); frame && sub_) {
        frame->holdfront(this);
    }
}

void Form1::showform3()
{
    if (tag_.isEmpty()) {
        return;
    }
    // Its own class, whichever is current: a portal of another class redraws it too.
    Grid1->setVisible(false);
    guarded([&] { fillgrid(Grid1->grid(), classes[slot()], nameid); });
    Grid1->grid().setRedraw(true);  // also after a rebuild that stopped half-way
    Grid1->setVisible(true);
    fileerror = 0;
}

void Form1::Grid1_DblClick()
{
    const int c = Grid1->MouseCol(), r = Grid1->MouseRow();
    if (c < 0 || r < 0) {
        return;
    }
    if (r == 0 && c <= 1) {
        mnuAdd_Click();
    } else if (r == 0) {
        command(QStringLiteral("mnuMarks"));
    } else if (c >= 2) {
        curindex = static_cast<Integer>(Grid1->Col() - 1);
        if (curindex <= classes[slot()].ntitles) {
            // The editor starts on the student whose mark was clicked (none on the code row).
            const int student = r - 1;
            openportal("frmEmarks", student >= 1 && student <= classes[slot()].nstudents ? student : 0);
            showform3();
        }
    } else if (r >= 2) {
        curindex = static_cast<Integer>(Grid1->Row() - 1);
        if (curindex <= classes[slot()].nstudents) {
            opcode = 25;
            openportal("frmEdit");
            showform3();
        }
    }
}

void Form1::Grid1_MouseMove()
{
    Grid1->setToolTipText(
        gridtooltip(Grid1->MouseRow(), Grid1->MouseCol(), nameid, Grid1->ToolTipText()));
}

// ---- opening ----------------------------------------------------------------------------------

void Form1::Opendiag()
{
    // A write error left over from an earlier save is no reason to ignore this command.
    fileerror = 0;
    Integer reserved = -1;
    try {
        for (;;) {
            findfree();
            if (freeslot == -1) {
                showslotlimit();
                return;
            }
            const Integer slot = freeslot;
            reserved = slot;
            actioncode = 0;
            showcover(true);
            if (!direxists(dirfile)) {
                dirfile = apppath;  // a data folder that went away: start in the program's folder
            }
            changefolder(dirfile);
            FileDialogRequest req;
            req.title = QStringLiteral("Open");
            req.filter = QString::fromLatin1(tlkfilter);
            req.defaultext = QStringLiteral("TLK");
            req.initdir = QString::fromStdString(dirfile);
            req.mustexist = true;
            std::optional<QString> chosen = ShowOpen(req);
            if (!chosen) {
                showcover(false);
                classes[slot].inuse = 0;
                return;
            }
            const std::string path = chosen->toStdString();
            if (readyopen(path)) {
                classes[slot].inuse = 0;
                MsgBox(QStringLiteral(" The file is already open "), mb::OKOnly, note());
                continue;
            }
            Form1* win = readintoslot(slot, path);
            if (win == nullptr) {
                return;
            }
            reserved = -1;  // the slot holds the class now
            dirfile = QFileInfo(*chosen).absolutePath().toStdString();
            changefolder(dirfile);
            fileerror = 0;
            showopened(win);
            return;
        }
    } catch (const std::exception&) {
        showcover(false);
        if (reserved > 0) {
            classes[reserved].filepath.clear();
            classes[reserved].inuse = 0;
        }
    }
}

// Reads a class file into the reserved slot. On success the slot's window is captioned and the
// file heads the recent list; on failure the slot is free again.
Form1* Form1::readintoslot(Integer slot, const std::string& path)
{
    KeepHandover keep;
    OnClass on(slot);
    clearclass();
    classes[slot].filepath = path;
    readclass();
    showcover(false);
    if (classes[slot].filepath.empty()) {
        classes[slot].inuse = 0;
        return nullptr;
    }
    Form1* win = classwindow(slot);
    win->settag(slot);
    win->captionbyfile();
    mruadd();
    return win;
}

void Form1::showopened(Form1* win)
{
    if (MDIForm1* f = MDIForm1::instance()) {
        f->showclass(win);
    }
}

void Form1::openrecent()
{
    actioncode = 0;
    findfree();
    if (freeslot == -1) {
        showslotlimit();
        return;
    }
    const Integer slot = freeslot;
    try {
        showcover(true);
        if (readyopen(filename)) {
            classes[slot].inuse = 0;
            MsgBox(QStringLiteral(" The file is already open "), mb::OKOnly, note());
            showcover(false);
            mnuOpen_Click();
            return;
        }
        if (!fileexists(filename)) {
            MsgBox(QStringLiteral("Tallwick cannot open the file ") + QString::fromStdString(filename),
                   mb::OKOnly | mb::Information, note());
            classes[slot].filepath.clear();
            classes[slot].inuse = 0;
            mruupdate();
            showcover(false);
            mnuOpen_Click();
            shortpath();
            return;
        }
        dirfile = folderof(filename);
        changefolder(dirfile);
        if (Form1* win = readintoslot(slot, filename)) {
            showopened(win);
        }
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Tallwick cannot open the file ") + QString::fromStdString(filename),
               mb::OKOnly, note());
        classes[slot].filepath.clear();
        classes[slot].inuse = 0;
        showcover(false);
    }
}

// ---- new classes ------------------------------------------------------------------------------

void Form1::makeclass()
{
    KeepHandover keep;
    findfree();
    if (freeslot == -1) {
        showslotlimit();
        return;
    }
    const Integer slot = freeslot;
    // The new class is made in its slot; it becomes current when its window comes to the front.
    OnClass on(slot);
    try {
        clearclass();
        showcover(true);
        // Until the wizard exists the program's own way builds the class.
        if (actioncode == 15 && hasportalopener("frmWizard")) {
            openportal("frmWizard");
        } else {
            openportal("frmAdd");
        }
    } catch (const std::exception&) {
        classes[slot].nstudents = 0;  // a portal that failed half-way makes no class
        classes[slot].filepath.clear();
    }
    actioncode = 0;
    ClassRec& c = classes[slot];
    if (c.filepath.empty() && c.nstudents == 0) {
        c.inuse = 0;
        freeslot = -1;
        showcover(false);
        return;
    }
    classvalues();
    classcutoffs();
    getletterstring();
    Form1* win = classwindow(slot);
    win->settag(slot);
    win->saveas();
    showcover(false);
    win->captionbyfile();
    shortpath();
    setmenus(true);
    showopened(win);
}

void Form1::mnuown_Click()
{
    actioncode = 10;
    makeclass();
}

void Form1::mnuwizard_Click()
{
    actioncode = 15;
    makeclass();
}

void Form1::mnuTransfer_Click()
{
    findfree();
    if (freeslot == -1) {
        showslotlimit();
        return;
    }
    const Integer slot = freeslot;
    int a = MsgBox(QStringLiteral("This option TRANSFERS Name, Id, Comments and Supplementary "
                                  "Information to a new file. Continue?"),
                   mb::OKCancel | mb::Exclamation, note());
    if (a == mb::Cancel) {
        classes[slot].inuse = 0;
        return;
    }
    const int from = workslot();  // the class of the window whose command this is
    const Integer n = classes[from].nstudents;
    OnClass on(slot);
    clearclass();
    ClassRec& c = classes[slot];
    const ClassRec& old = classes[from];
    c.nstudents = n;
    // Only who the students are travels: marks, attendance and seats stay with the old class.
    c.students.clear();
    c.students.resize(static_cast<std::size_t>(n) + 1);  // each one a student of its own
    for (int i = 1; i <= n && i < static_cast<int>(old.students.size()); ++i) {
        const StudentRec& o = old.students[i];
        StudentRec s = newstudent(c);
        s.lastname = o.lastname;
        s.firstname = o.firstname;
        s.id = o.id;
        s.address = o.address;
        s.city = o.city;
        s.state = o.state;
        s.zip = o.zip;
        s.parent = o.parent;
        s.phone = o.phone;
        s.workphone = o.workphone;
        s.birthdate = o.birthdate;
        s.email = o.email;
        s.comment = o.comment;
        c.students[i] = std::move(s);
    }
    c.maxlastlen = old.maxlastlen;
    c.maxfirstlen = old.maxfirstlen;
    c.changed = -1;
    Form1* win = classwindow(slot);
    win->settag(slot);
    win->captionbyfile();
    shortpath();
    classcutoffs();
    classvalues();
    setmenus(true);
    getletterstring();
    fileerror = 0;
    showopened(win);
}

// ---- saving -----------------------------------------------------------------------------------

void Form1::mnusave_Click()
{
    OnClass on(own());
    ClassRec& c = workclass();
    if (c.filepath.empty() && c.nstudents >= 1) {
        saveas();
        setmenus(true);
        return;
    }
    fileerror = 0;
    saveclass();
    if (fileerror == 0) {
        c.changed = 0;
    }
}

void Form1::mnusaveas_Click()
{
    OnClass on(own());
    ClassRec& c = workclass();
    if (c.filepath.empty() && c.nstudents >= 1) {
        c.formattag = "tk7";  // a file it replaces is kept as a backup
    }
    saveas();
}

void Form1::saveas()
{
    OnClass on(own());
    ClassRec& c = workclass();
    saveasfailed = 0;
    std::optional<QString> name;
    for (;;) {
        FileDialogRequest req;
        req.title = QStringLiteral("Save As");
        req.filter = QString::fromLatin1(tlkfilter);
        req.defaultext = QStringLiteral("TLK");
        req.initdir = QString::fromStdString(dirfile);
        req.filename = QString::fromStdString(c.filepath);
        req.overwriteprompt = true;
        name = ShowSave(req);
        if (!name || name->toUpper().endsWith(QStringLiteral(".TLK"))) {
            break;
        }
        MsgBox(QStringLiteral("The file extension must be .TLK"), mb::OKOnly | mb::Critical, note());
    }
    if (!name) {
        fileerror = 0;
        saveasfailed = 1;
        if (c.filepath.empty()) {
            setWindowTitle(QStringLiteral("NewClass ") + tag_);
        } else {
            captionbyfile();
        }
        return;
    }
    // The class takes the new name only once its file is written there: a failed save leaves
    // its name, its caption and the question when it closes as they were.
    const std::string before = c.filepath;
    c.filepath = name->toStdString();
    dirfile = QFileInfo(*name).absolutePath().toStdString();
    fileerror = 0;
    saveclass();
    if (fileerror != 0) {
        c.filepath = before;
        saveasfailed = 1;
    } else {
        c.changed = 0;
        mruadd();  // only a file that was written belongs in the recent list
    }
    if (c.filepath.empty()) {
        setWindowTitle(QStringLiteral("NewClass ") + tag_);
    } else {
        captionbyfile();
    }
}

void Form1::checksave()
{
    fileerror = 0;
    OnClass on(own());
    ClassRec& c = workclass();
    if (c.changed != -1) {
        return;
    }
    // The class asked about is the one in front, active and current while it asks, and after.
    bringtofront();
    saveanswer = static_cast<Integer>(
        MsgBox(QStringLiteral("Data has been changed. Save File?  ") + caption(),
               mb::YesNoCancel | mb::Question, note()));
    if (saveanswer == mb::Yes) {
        if (c.filepath.empty()) {
            saveas();
        } else {
            saveclass();
        }
    }
}

// ---- closing ----------------------------------------------------------------------------------

bool Form1::Form_QueryUnload()
{
    keptbywindow_ = false;
    if (tag_.isEmpty()) {
        return true;
    }
    const int s = slot();
    // The windows that hold typed entries for this class ask first: one that keeps its entries
    // keeps the class open too, and stops the closing.
    bool mayclose = true;
    guarded([&] { mayclose = maycloseclass(s); });
    if (!mayclose) {
        keptbywindow_ = true;
        opcode = -20;
        saveanswer = mb::Cancel;
        fileerror = 0;
        return false;
    }
    const bool passed = asksave();
    forgetanswer();
    if (passed) {
        // Its windows go with it, while the class they worked on is still there to tidy against.
        guarded([s] { closeclasswindows(s); });
        guarded([s] {
            OnClass on(s);
            setmenus(false);
            clearclass();
        });
        classes[s].inuse = 0;
        return true;
    }
    opcode = -20;
    return false;
}

bool Form1::asksave()
{
    if (tag_.isEmpty()) {
        return true;
    }
    if (answeredno_) {
        saveanswer = mb::No;  // asked ahead by the closing under way
        opcode = 0;
        return true;
    }
    bool ok = false;
    guarded([&] {
        saveanswer = 0;
        saveasfailed = 0;
        checksave();
        opcode = 0;
        ok = saveanswer != mb::Cancel && fileerror == 0 && !(saveasfailed == 1 && saveanswer == mb::Yes);
        answeredno_ = ok && saveanswer == mb::No;
        if (ok && saveanswer == mb::Yes) {
            classes[static_cast<std::size_t>(own())].changed = 0;  // written: it may stay open
        }
    });
    if (!ok) {
        saveanswer = mb::Cancel;
        fileerror = 0;
    }
    return ok;
}

void Form1::closeEvent(QCloseEvent* e)
{
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    if (!tag_.isEmpty()) {
        int s = slot();
        if (s >= 1 && s <= maxopen && classwin[s - 1] == this) {
            classwin[s - 1] = nullptr;  // the next use of the slot brings a fresh window
        }
        if (MDIForm1* f = MDIForm1::instance()) {
            f->classclosing(this);
        }
    }
    e->accept();
}

bool Form1::closewindow()
{
    if (sub_) {
        return sub_->close();
    }
    return close();
}

void Form1::mnuclose_Click()
{
    closewindow();
}

void Form1::mnucloseall_Click()
{
    // Every class's windows with typed entries ask before the first class closes.
    std::optional<ClosingMany> asked;
    guarded([&] { asked.emplace(false); });
    if (!asked || !asked->agreed()) {
        return;
    }
    for (int s = 1; s <= maxopen; ++s) {
        if (classes[s].inuse == 10 && classwin[s - 1]) {
            Form1* w = classwin[s - 1];
            // A save question cancelled keeps that class; a window that keeps its typed entries
            // stops the whole command.
            if (!w->closewindow() && w->keptbywindow_) {
                return;
            }
        }
    }
}

void Form1::mnuExit_Click()
{
    guarded([this] {
        // Every window with typed entries, of every class and of none, asks before this class
        // closes; the others' are not asked again as the frame closes them.
        ClosingMany asked(true);
        if (!asked.agreed()) {
            return;
        }
        MDIForm1* f = MDIForm1::instance();
        if (!f) {
            closewindow();
            return;
        }
        // This class's save question first; the frame then asks the others' before any closes.
        if (!asksave()) {
            forgetanswer();
            return;
        }
        f->close();  // may delete this window; the frame forgets the answers of what stays
    });
}

void Form1::mnuOpen_Click()
{
    Opendiag();
}

void Form1::mnuFileList_Click(int index)
{
    if (index < 0 || index > 4) {
        return;
    }
    filename = recentfiles[index];
    openrecent();
}

}  // namespace tw
