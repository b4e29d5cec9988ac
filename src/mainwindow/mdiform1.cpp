// The main frame: start-up and shut-down, its own menu, handing commands to a class window,
// and the recent-file list.
#include "mainwindow/mdiform1.h"

#include "core/text.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "core/classfile.h"
#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/settings.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/frmabout.h"
#include "platform/beside.h"
#include "platform/help.h"
#include "platform/icons.h"
#include "platform/settingsstore.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

MDIForm1* theframe = nullptr;


}  // namespace

MDIForm1* MDIForm1::instance()
{
    return theframe;
}

MDIForm1::MDIForm1(const QString& commandline)
    : MDIForm1(commandline.isEmpty() ? QStringList() : QStringList{commandline})
{
}

MDIForm1::MDIForm1(const QStringList& files) : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Tallwick"));
    theframe = this;
    setbesideframe(this);  // the windows that stay open are kept with it
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(mdi_);
    menustash_ = new QWidget(this);
    menustash_->setObjectName(QStringLiteral("MenuStash"));
    menustash_->hide();
    menuholder_ = new QWidget(this);
    auto* lay = new QVBoxLayout(menuholder_);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    setMenuWidget(menuholder_);
    buildmenus();
    showmenubar(menubar_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // None active while the program is in the background: the front stays as it was, and
        // the window system activates it again when the program comes back.
        if (sub || QGuiApplication::applicationState() == Qt::ApplicationActive) {
            guarded([this] { holdfront(); });
        }
    });
    resize(1000, 700);
    setWindowIcon(programicon());
    // Size, place and maximised state of the last run.
    const QString geometry = GetSetting(QString::fromLatin1(appname), QStringLiteral("Frame"),
                                        QStringLiteral("Geometry"));
    if (!geometry.isEmpty()) {
        restoreGeometry(QByteArray::fromBase64(geometry.toLatin1()));
    }
    installwindowhooks();
    MDIForm_Load(files);
}

MDIForm1::~MDIForm1()
{
    // Class windows first, while the frame they report to still exists.
    for (QMdiSubWindow* s : mdi_->subWindowList()) {
        delete s;
    }
    if (theframe == this) {
        theframe = nullptr;
    }
    if (besideframe() == this) {
        setbesideframe(nullptr);
    }
}

void MDIForm1::buildmenus()
{
    menubar_ = new QMenuBar(menustash_);
    menubar_->setNativeMenuBar(false);
    menubar_->setObjectName(QStringLiteral("MDIForm1Menus"));
    auto add = [this](QMenu* menu, const char* name, const char* caption, auto fn) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        items_.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, [fn] { guarded(fn); });
        return a;
    };
    QMenu* file = menubar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("frmFile"));
    auto* nw = new QMenu(QStringLiteral("&New"), file);
    auto* nwitem = new QAction(QStringLiteral("&New"), this);
    nwitem->setObjectName(QStringLiteral("mnuNew"));
    nwitem->setMenu(nw);
    file->addAction(nwitem);
    items_.insert(nwitem->objectName(), nwitem);
    add(nw, "mnuown", "Use the &Program", [this] { mnuown_Click(); });
    add(nw, "mnuwizard", "Use the &Wizard", [this] { mnuwizard_Click(); });
    add(file, "mnuOpen", "&Open", [this] { mnuOpen_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    add(file, "mnuLoadText", "&Load Text File (Import)", [this] { mnuLoadText_Click(); });
    file->addSeparator();
    add(file, "mnuExit", "E&xit", [this] { mnuExit_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    file->addSeparator();
    for (int i = 0; i < 5; ++i) {
        QByteArray name = "mnuFileList" + QByteArray::number(i);
        mnuFileList[i] = add(file, name.constData(), "", [this, i] { mnuFileList_Click(i); });
        mnuFileList[i]->setVisible(false);
    }
    QMenu* help = menubar_->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    add(help, "CommandsItem", "&Contents", [this] { CommandsItem_Click(); })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    add(help, "mnuAbout", "&About", [this] { mnuAbout_Click(); });
}

QMenuBar* MDIForm1::shownmenus() const
{
    return shown_;
}

void MDIForm1::showmenubar(QMenuBar* bar)
{
    if (bar == shown_ || !bar) {
        return;
    }
    // One bar takes the other's place, so the frame is laid out once: with both bars in the
    // area for a moment the class windows below would be resized, and redrawn, twice. The old
    // bar waits in the stash: a bar taken away never becomes a window of its own, and its
    // shortcuts, hidden, take no key.
    QPointer<QMenuBar> old = shown_;
    shown_ = bar;
    auto* lay = static_cast<QVBoxLayout*>(menuholder_->layout());
    const bool updates = menuholder_->updatesEnabled();
    menuholder_->setUpdatesEnabled(false);
    if (old) {
        lay->removeWidget(old);
        old->hide();
        old->setParent(menustash_);
    }
    bar->setParent(menuholder_);
    lay->addWidget(bar);
    // As wide as the frame before it shows (a bar first shown at a child's small size lists its
    // menus in its overflow menu, where they stay listed).
    bar->resize(std::max(menuholder_->width(), width()), bar->height());
    bar->show();
    menuholder_->setUpdatesEnabled(updates);
    lay->activate();
}

// ---- start-up and shut-down -------------------------------------------------------------------

void MDIForm1::MDIForm_Load(const QStringList& files)
{
    // The command line names files relative to the folder the program was started in; the
    // start-up changes the current folder, so the names are made absolute first. The shell has
    // already split and unquoted the arguments: each one is a path.
    QStringList paths;
    for (const QString& f : files) {
        if (f.trimmed().isEmpty()) {
            continue;
        }
        paths << (QFileInfo(f).isRelative() ? QFileInfo(f).absoluteFilePath() : f);
    }
    guarded([] { startup(); });  // captions the recent items through hooks.shortpath
    curclass = 1;  // the first slot, until a class window comes to the front
    for (const QString& path : paths) {
        cmdfile = path;
        guarded([this] { mnuFileList_Click(1); });
        cmdfile.clear();
        bool free = false;
        for (int s = 1; s <= maxopen; ++s) {
            free = free || classes[s].inuse != 10;
        }
        if (!free && &path != &paths.back()) {
            showslotlimit();  // the rest of the command line cannot be opened
            break;
        }
    }
}

void MDIForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        guarded([this] {
            holdfront();
            MDIForm_Activate();
        });
    }
    if (e->type() == QEvent::WindowStateChange && isMinimized()) {
        // The class windows and the portals in the normal state go down with the frame.
        for (QMdiSubWindow* s : mdi_->subWindowList()) {
            if (s->isVisible() && (s->windowState() & ~Qt::WindowActive) == Qt::WindowNoState) {
                s->showMinimized();
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible() &&
                (w->windowState() & ~Qt::WindowActive) == Qt::WindowNoState) {
                w->showMinimized();
            }
        }
    }
}

void MDIForm1::MDIForm_Activate()
{
    if (firststart != 10) {
        return;
    }
    firststart = 1;
    int a = MsgBox(QStringLiteral("Since this is the first time you are using Tallwick, we suggest you "
                                  "begin by allowing our Wizard to assist you in creating your first "
                                  "new class."),
                   mb::YesNo, QString::fromLatin1(noteteacher));
    if (a == mb::Yes) {
        mnuwizard_Click();
    }
}

bool MDIForm1::MDIForm_QueryUnload()
{
    guarded([] { shutdownprinter(); });
    closingdown_ = true;
    // Every window with typed entries asks before the first class closes (those of no class,
    // then each class's), then each class's save question in turn; any of them keeping its work
    // keeps the program open, everything still where it was.
    bool go = true;
    std::optional<ClosingMany> asked;
    guarded([&] { go = asked.emplace(true).agreed(); });
    // Every class's save question is asked before the first class closes: a Cancel keeps every
    // class and window as it was.
    for (int s = 1; go && s <= maxopen; ++s) {
        if (classes[s].inuse == 10 && classwin[s - 1]) {
            go = classwin[s - 1]->asksave();
        }
    }
    for (int s = 1; go && s <= maxopen; ++s) {
        if (classes[s].inuse == 10 && classwin[s - 1]) {
            go = classwin[s - 1]->closewindow();
        }
    }
    // A class still open is asked again at the next closing.
    for (int s = 1; s <= maxopen; ++s) {
        if (classwin[s - 1]) {
            classwin[s - 1]->forgetanswer();
        }
    }
    if (go) {
        guarded([] { closefreewindows(); });
        guarded([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != this && w->isVisible() && !qobject_cast<Form1*>(w) && !w->close()) {
                    go = false;  // a window that kept what was typed in it
                }
            }
        });
    }
    closingdown_ = false;
    return go;
}

void MDIForm1::MDIForm_Unload()
{
    guarded([] { savesettings(); });
    SaveSetting(QString::fromLatin1(appname), QStringLiteral("Frame"), QStringLiteral("Geometry"),
                QString::fromLatin1(saveGeometry().toBase64()));
}

void MDIForm1::closeEvent(QCloseEvent* e)
{
    if (!MDIForm_QueryUnload()) {
        e->ignore();
        return;
    }
    MDIForm_Unload();
    e->accept();
}

// ---- commands -----------------------------------------------------------------------------------

void MDIForm1::handover()
{
    // The launcher: a class window of no slot that performs the command and goes away.
    Form1 launcher(this);
    launcher.hide();
    launcher.Form_Load();
}

void MDIForm1::mnuown_Click()
{
    actioncode = 10;
    handover();
}

void MDIForm1::mnuwizard_Click()
{
    actioncode = 15;
    handover();
}

void MDIForm1::mnuOpen_Click()
{
    actioncode = 20;
    handover();
}

void MDIForm1::mnuLoadText_Click()
{
    opcode = 501;
    actioncode = 501;
    handover();
}

void MDIForm1::mnuFileList_Click(int index)
{
    if (!cmdfile.isEmpty()) {
        filename = cmdfile.toStdString();
        cmdfile.clear();  // the command line is used once
    } else {
        filename = index >= 0 && index <= 4 ? recentfiles[index] : std::string();
    }
    actioncode = 9;
    handover();
}

void MDIForm1::mnuExit_Click()
{
    close();
}

void MDIForm1::CommandsItem_Click()
{
    showhelp(QString::fromStdString(helpfile));
}

void MDIForm1::mnuAbout_Click()
{
    showabout(this);
}

// ---- class windows ------------------------------------------------------------------------------

void MDIForm1::showclass(Form1* form)
{
    QMdiSubWindow* sub = form->subwindow();
    if (!sub) {
        sub = mdi_->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(programicon());
        form->setsubwindow(sub);
        // The class in front made an icon: the next class window shown comes to the front.
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates was, Qt::WindowStates now) {
                    if ((now & Qt::WindowMinimized) && !(was & Qt::WindowMinimized) && !isMinimized() &&
                        !closingdown_) {
                        guarded([this] { holdfront(); });
                    }
                });
        form->show();
        sub->show();
        placeclass(sub);
    }
    form->show();
    sub->show();
    holdfront(form);
}

// A new class window goes a step below and right of the last one, sized and moved so that its
// title bar, close button and status bar are all inside the frame's visible area.
void MDIForm1::placeclass(QMdiSubWindow* sub)
{
    // Before the frame is first shown its area has no size yet: take the frame's own.
    const QSize room = mdi_->isVisible() ? mdi_->viewport()->size()
                                         : size() - QSize(20, 60 + menuholder_->sizeHint().height());
    const int step = 28;
    // Room for a few steps of the cascade, unless that would make the window too small.
    const QSize cascade = room - QSize(4 * step, 4 * step);
    sub->resize(QSize(900, 520).boundedTo(cascade).expandedTo(QSize(300, 200)).boundedTo(room));
    int shown = 0;
    for (QMdiSubWindow* s : mdi_->subWindowList()) {
        shown += s != sub && !s->isHidden() && !s->isMinimized();
    }
    const int freex = std::max(0, room.width() - sub->width());
    const int freey = std::max(0, room.height() - sub->height());
    // Wraps back to the top-left corner when the next step would leave the area.
    const int stepsfit = std::max(1, std::min(freex, freey) / step + 1);
    const int k = shown % stepsfit;
    sub->move(std::min(k * step, freex), std::min(k * step, freey));
}

namespace {

// A class window of an open class, shown in the frame's MDI area.
bool openclass(const Form1* f, const QMdiArea* area)
{
    if (!f || f->tag().isEmpty() || !f->subwindow() || f->subwindow()->mdiArea() != area ||
        f->subwindow()->isHidden()) {
        return false;
    }
    const int s = f->slot();
    return s >= 1 && s <= maxopen && classwin[s - 1] == f && classes[s].inuse == 10;
}

}  // namespace

Form1* MDIForm1::front() const
{
    return front_;
}

Form1* MDIForm1::settledfront() const
{
    auto open = [this](QMdiSubWindow* s) -> Form1* {
        Form1* f = s ? qobject_cast<Form1*>(s->widget()) : nullptr;
        return openclass(f, mdi_) ? f : nullptr;
    };
    // An icon is in front only while every class window is one.
    auto shown = [](Form1* f) { return f && !f->subwindow()->isMinimized(); };
    Form1* active = open(mdi_->activeSubWindow());
    if (shown(active)) {
        return active;
    }
    // None active (the frame not shown yet, or the active one just closed): the one in front
    // stays, else the one active last before it.
    Form1* infront = openclass(front_, mdi_) ? front_.data() : nullptr;
    if (!active && shown(infront)) {
        return infront;
    }
    const QList<QMdiSubWindow*> history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (Form1* f = open(*it); shown(f)) {
            return f;
        }
    }
    if (active || infront) {
        return active ? active : infront;
    }
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (Form1* f = open(*it)) {
            return f;
        }
    }
    return nullptr;
}

void MDIForm1::holdfront(Form1* wanted)
{
    const bool asked = openclass(wanted, mdi_);
    Form1* f = asked ? wanted : settledfront();
    if (!f) {
        front_ = nullptr;
        showmenubar(menubar_);
        return;
    }
    QMdiSubWindow* sub = f->subwindow();
    if (asked && sub->isMinimized()) {
        sub->showNormal();  // a class asked for by name comes back from its icon
    }
    // Activating it reports back here, and finds it in front.
    if (mdi_->activeSubWindow() != sub && (asked || f != front_ || isActiveWindow())) {
        mdi_->setActiveSubWindow(sub);  // its title bar, the Window menu's tick, the keyboard
    }
    sub->raise();
    showmenubar(f->menus());
    curclass = static_cast<Integer>(f->slot());
    if (front_ != f) {
        front_ = f;
        f->Form_Activate();  // the activation step: sort and draw
    }
}

void MDIForm1::classclosing(Form1* form)
{
    if (front_ == form) {
        front_ = nullptr;
    }
    holdfront();  // the next window comes to the front
}

// ---- recent files -------------------------------------------------------------------------------

QString recentcaption(int i)
{
    // Long paths keep their first folder and the file name.
    QString p = QString::fromStdString(recentfiles[i]);
    const int n = static_cast<int>(trim(recentfiles[i]).size());
    if (n > 20) {
        int a = static_cast<int>(p.lastIndexOf(QLatin1Char('/'))) + 1;  // 1-based positions
        int b = static_cast<int>(p.indexOf(QLatin1Char('/'), 4)) + 1;
        if (b > 0 && a > b) {
            p = p.left(b) + QStringLiteral(" ... ") + p.mid(a - 1);
        }
    }
    p.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The digit is the item's access key: the open File menu answers "1" .. "5".
    return QStringLiteral("&") + QString::number(i + 1) + QStringLiteral(". ") + p;
}

void shortpath()
{
    MDIForm1* frame = MDIForm1::instance();
    for (int i = 0; i < 5; ++i) {
        if (trim(recentfiles[i]).empty()) {
            continue;
        }
        const QString caption = recentcaption(i);
        if (frame) {
            frame->mnuFileList[i]->setText(caption);
            frame->mnuFileList[i]->setVisible(true);
        }
        if (opcode == 5) {
            continue;
        }
        for (int s = 1; s <= maxopen; ++s) {
            if (classes[s].inuse == 10 && classwin[s - 1]) {
                classwin[s - 1]->mnuFileList[i]->setText(caption);
                classwin[s - 1]->mnuFileList[i]->setVisible(true);
            }
        }
    }
}

namespace {

// Position of a path in the list (the last match), or -1.
int recentposition(const std::string& path)
{
    const std::string s(trim(path));
    int pos = -1;
    for (int i = 0; i <= 4; ++i) {
        if (trim(recentfiles[i]) == s) {
            pos = i;
        }
    }
    return pos;
}

}  // namespace

void mruadd()
{
    const std::string s(trim(workclass().filepath));
    int pos = recentposition(s);
    if (pos < 0) {
        pos = 4;
    }
    for (int k = pos; k >= 1; --k) {
        recentfiles[k] = recentfiles[k - 1];
    }
    recentfiles[0] = s;
    shortpath();
}

void mruupdate()
{
    MDIForm1* frame = MDIForm1::instance();
    for (int i = 0; i < 5; ++i) {
        if (frame) {
            frame->mnuFileList[i]->setVisible(false);
        }
        for (int s = 1; s <= maxopen; ++s) {
            if (classes[s].inuse == 10 && classwin[s - 1]) {
                classwin[s - 1]->mnuFileList[i]->setVisible(false);
            }
        }
    }
    int pos = recentposition(filename);
    if (pos >= 0) {
        for (int k = pos; k <= 3; ++k) {
            recentfiles[k] = recentfiles[k + 1];
        }
        recentfiles[4].clear();
    }
    shortpath();
}

}  // namespace tw
