// One class in front: the class window on top, the active window (its title bar, the Window
// menu's tick), the current class every command acts on and the menu bar shown are the same
// class, and the frame's own menu bar shows only while no class window is open. A walk over
// four classes through the real menus, mostly with keys, checks it after every step and while
// every question about a class is asked; the same walk runs again on an X server.
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <functional>

#include "core/classwatch.h"
#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/install.h"
#include "support/keyboard.h"
#include "support/xserver.h"
#include "windowtest.h"

namespace {

using namespace tw;
using namespace twtest;

const QString question = "Data has been changed. Save File?  ";

class FrontTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installmainwindowportals();
        for (const char* n : {"frmWizard", "frmclassinfo", "frmpassword", "frmtxt", "printerfont",
                              "printersetup"}) {
            openers.insert(n);
        }
        // Every question is checked while it is asked: the class it names is the one in front.
        boxes.asking = [this](const ShownBox& box) {
            if (box.text.startsWith(question)) {
                asked.push_back(box.text.mid(question.size()));
                holds("while asking \"" + box.text.toStdString() + "\"", box.text.mid(question.size()));
            }
        };
    }
    void TearDown() override
    {
        boxes.asking = nullptr;
        hooks.passwordportal = nullptr;
        WindowTest::TearDown();
    }

    std::vector<QString> asked;  // the captions of the classes the save question named

    // The class windows open in the frame, the one on top last.
    std::vector<Form1*> openwindows() const
    {
        std::vector<Form1*> open;
        for (QMdiSubWindow* s : frame->mdiarea()->subWindowList(QMdiArea::StackingOrder)) {
            if (auto* f = qobject_cast<Form1*>(s->widget()); f && s->isVisible()) {
                open.push_back(f);
            }
        }
        return open;
    }

    // The menu bars in view in the frame's menu area.
    std::vector<QMenuBar*> barsinview() const
    {
        std::vector<QMenuBar*> out;
        for (QMenuBar* b : frame->menuWidget()->findChildren<QMenuBar*>()) {
            if (b->isVisible()) {
                out.push_back(b);
            }
        }
        return out;
    }

    // The rule, from what the teacher sees: with `named` given, that class must be the one.
    void holds(const std::string& step, const QString& named = QString())
    {
        SCOPED_TRACE(step);
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* b = qobject_cast<QMenuBar*>(w)) {
                EXPECT_FALSE(b->isWindow()) << "a menu bar " << b->objectName().toStdString()
                                            << " is a window of its own" << (b->isVisible() ? ", in view" : "");
            }
        }
        const std::vector<QMenuBar*> bars = barsinview();
        ASSERT_EQ(bars.size(), 1u) << "menu bars in view in the frame";
        EXPECT_EQ(bars[0], frame->shownmenus());
        const std::vector<Form1*> open = openwindows();
        if (open.empty()) {
            EXPECT_EQ(bars[0], frame->ownmenus()) << "no class is open: the frame's own menu bar";
            EXPECT_TRUE(named.isEmpty());
            return;
        }
        Form1* front = open.back();
        if (!named.isEmpty()) {
            EXPECT_EQ(front->caption(), named) << "the class in front is not the one asked about";
        }
        EXPECT_EQ(frame->mdiarea()->activeSubWindow(), front->subwindow())
            << "the active window is not the one in front (" << front->caption().toStdString() << ")";
        for (Form1* f : open) {
            EXPECT_EQ(bool(f->subwindow()->windowState() & Qt::WindowActive), f == front)
                << f->caption().toStdString() << "'s title bar";
        }
        EXPECT_EQ(curclass, front->slot()) << "the current class is not the one in front ("
                                           << front->caption().toStdString() << ")";
        EXPECT_EQ(bars[0], front->menus()) << "the menu bar is not that of the class in front ("
                                           << front->caption().toStdString() << ")";
        QStringList ticked;
        const QStringList listed = windowmenu(bars[0], &ticked);
        EXPECT_EQ(listed.size(), static_cast<int>(open.size()));
        EXPECT_TRUE(ticked.size() == 1 && ticked[0].endsWith(" " + front->caption()))
            << "the Window menu ticks \"" << ticked.join(", ").toStdString() << "\"";
    }

    // Window, then the class's entry, with the mouse.
    void windowbymouse(const QString& caption)
    {
        QMenuBar* bar = frame->shownmenus();
        QAction* title = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->text() == "&Window") {
                title = a;
            }
        }
        ASSERT_TRUE(title);
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the click opened no menu";
        QAction* entry = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->property("windowlist").toBool() && a->text().endsWith(" " + caption)) {
                entry = a;
            }
        }
        ASSERT_TRUE(entry) << "the Window menu lists no " << caption.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
    }

    // Ctrl+O in the menu bar in view, the Open dialog answered with the file.
    Form1* openbykeys(const std::string& path)
    {
        dialogs.files.push_back(QString::fromStdString(path));
        press(Qt::Key_O, Qt::ControlModifier);
        Form1* w = openwindows().empty() ? nullptr : openwindows().back();
        EXPECT_TRUE(w && w->caption() == QFileInfo(QString::fromStdString(path)).fileName())
            << "the class opened is not in front: " << path;
        return w;
    }

    // File > Class Information: a room typed, then Exit; the class is changed.
    void changeroom(const QString& room)
    {
        bool drove = false;
        ScriptedModal modal([&](QDialog& d) {
            auto* p = qobject_cast<frmclassinfo*>(&d);
            ASSERT_TRUE(p);
            drove = true;
            ASSERT_TRUE(activate(p));
            p->room->setFocus(Qt::TabFocusReason);
            p->room->selectAll();
            typekeys(room);
            pressaccess(Qt::Key_X);
        });
        menukeys(Qt::Key_F, {Qt::Key_I});
        EXPECT_TRUE(drove);
        backtoframe();
    }

    // A portal closed: the window system gives the keyboard back to the frame.
    void backtoframe()
    {
        ASSERT_TRUE(activate(frame.get())) << "the frame never took the keyboard back";
    }

    // The close box of a class window's title bar, clicked.
    static void closebox(Form1* w)
    {
        QMdiSubWindow* s = w->subwindow();
        QStyleOptionTitleBar o;
        o.initFrom(s);
        o.text = s->windowTitle();
        o.titleBarFlags = s->windowFlags();
        o.titleBarState = s->windowState();
        o.subControls = QStyle::SC_All;
        o.activeSubControls = QStyle::SC_None;
        o.state |= QStyle::State_Active;
        o.rect = QRect(0, 0, s->width(), s->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, s));
        const QRect box = s->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, s);
        ASSERT_TRUE(box.isValid());
        // The title bar's buttons answer where the mouse moved last.
        QMouseEvent move(QEvent::MouseMove, box.center(), s->mapToGlobal(box.center()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s, &move);
        QTest::mouseClick(s, Qt::LeftButton, {}, box.center());
        QCoreApplication::processEvents();
    }

    void walk();
};

ClassRec namedclass(const std::string& description)
{
    ClassRec c = smallclass();
    c.description = description;
    return c;
}

void FrontTest::walk()
{
    start();
    ASSERT_TRUE(activate(frame.get()));
    holds("started");
    const std::string work = writeclass("work.TLK", namedclass("Work"));
    const std::string eps = writeclass("Eps.TLK", namedclass("Eps"));
    const std::string delta = writeclass("Delta.TLK", namedclass("Delta"));
    const std::string four = writeclass("Four.TLK", namedclass("Four"));
    const std::string room = readback(delta).room;  // as written, before any change
    for (const std::string& path : {work, eps, delta, four}) {
        ASSERT_TRUE(openbykeys(path));
        holds("opened " + path);
    }
    ASSERT_TRUE(classwin[0] && classwin[1] && classwin[2] && classwin[3]);

    // The Window menu by keys and with the mouse; work and Delta changed on the way.
    windowbykeys("work.TLK");
    holds("Window > work.TLK by keys", "work.TLK");
    changeroom("W1");
    holds("Class Information of work.TLK", "work.TLK");
    EXPECT_EQ(classes[1].changed, -1);
    windowbymouse("Delta.TLK");
    holds("Window > Delta.TLK with the mouse", "Delta.TLK");
    changeroom("D3");
    holds("Class Information of Delta.TLK", "Delta.TLK");
    windowbykeys("Eps.TLK");
    holds("Window > Eps.TLK by keys", "Eps.TLK");

    // Exit: work is asked about in front and stays so after Cancel; Eps, unchanged, stays too:
    // a closing called off closes nothing.
    boxes.answer(mb::Cancel);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(asked, std::vector<QString>{"work.TLK"});
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(classwin[1]);
    holds("Exit answered Cancel", "work.TLK");
    // Eps closed by hand, unasked, and work back in front.
    windowbykeys("Eps.TLK");
    asked.clear();
    menukeys(Qt::Key_F, {Qt::Key_C});
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(classwin[1]);
    windowbykeys("work.TLK");
    holds("Eps closed, work in front", "work.TLK");
    // Ctrl+S writes the class in front, and File > Close closes it, unasked now.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(classes[1].changed, 0);
    EXPECT_EQ(readback(work).room, "W1");
    EXPECT_EQ(classes[3].changed, -1);
    EXPECT_EQ(readback(delta).room, room);
    holds("Ctrl+S", "work.TLK");
    asked.clear();
    menukeys(Qt::Key_F, {Qt::Key_C});
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(classwin[0]);
    holds("File > Close of work.TLK");

    // Close All answered Cancel for Delta: Four closes, Delta stays in front and current.
    windowbykeys("Four.TLK");
    holds("Window > Four.TLK", "Four.TLK");
    boxes.answer(mb::Cancel);
    menukeys(Qt::Key_F, {Qt::Key_E});
    EXPECT_EQ(asked, std::vector<QString>{"Delta.TLK"});
    EXPECT_EQ(openwindows().size(), 1u);
    holds("Close All answered Cancel", "Delta.TLK");

    // Four classes again; a password set on one, which is then closed by File > Close.
    ASSERT_TRUE(openbykeys(work));
    ASSERT_TRUE(openbykeys(eps));
    ASSERT_TRUE(openbykeys(four));
    holds("opened three again", "Four.TLK");
    bool set = false;
    ScriptedModal password([&](QDialog& d) {
        auto* p = qobject_cast<frmpassword*>(&d);
        ASSERT_TRUE(p);
        set = true;
        ASSERT_TRUE(activate(p));
        typekeys("owl");
        pressaccess(Qt::Key_O);
        typekeys("owl");
        pressaccess(Qt::Key_O);
    });
    menukeys(Qt::Key_F, {Qt::Key_W, Qt::Key_R});
    EXPECT_TRUE(set);
    backtoframe();
    EXPECT_EQ(readback(four).passflag, 1);
    holds("password set on Four.TLK", "Four.TLK");
    asked.clear();
    menukeys(Qt::Key_F, {Qt::Key_C});
    EXPECT_TRUE(asked.empty());
    holds("File > Close after the password");

    // Class Information left by Alt+C (its Cancel), then Alt+W and a window's number.
    ScriptedModal leftinfo([&](QDialog& d) {
        ASSERT_TRUE(activate(&d));
        pressaccess(Qt::Key_C);
        EXPECT_FALSE(d.isVisible());
    });
    menukeys(Qt::Key_F, {Qt::Key_I});
    backtoframe();
    holds("Class Information cancelled");
    const QString before = openwindows().back()->caption();
    const QString other = before == "work.TLK" ? "Eps.TLK" : "work.TLK";
    windowbykeys(other);
    holds("Alt+C, Alt+W and a number", other);

    // A Save As cancelled keeps everything where it was.
    dialogs.files.push_back(std::nullopt);
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dialogs.saves.size(), 1u);
    holds("Save As cancelled", other);

    // The close box of the class in front, clicked while another window of the program (a
    // modeless portal) is the active one: the next class comes to the front all the same.
    QDialog portal;
    portal.setWindowTitle("A portal");
    ASSERT_TRUE(activate(&portal));
    closebox(openwindows().back());
    EXPECT_EQ(openwindows().size(), 2u) << "the close box closed nothing";
    holds("close box, a portal active");
    portal.close();
    backtoframe();
    holds("the frame active again");

    // Close All answered Yes for work and No for Delta: every class goes, the frame's own menu
    // bar returns.
    ASSERT_TRUE(openbykeys(work));
    changeroom("W2");
    ASSERT_EQ(openwindows().size(), 3u);
    windowbykeys("Delta.TLK");
    asked.clear();
    boxes.answer(mb::Yes);
    boxes.answer(mb::No);
    menukeys(Qt::Key_F, {Qt::Key_E});
    EXPECT_EQ(asked, (std::vector<QString>{"work.TLK", "Delta.TLK"}));
    EXPECT_EQ(readback(work).room, "W2");
    EXPECT_EQ(readback(delta).room, room);
    EXPECT_EQ(inuse(), 0);
    holds("Close All answered Yes and No");

    // A new class never saved: File > Close answered Yes and its Save As cancelled keep it in
    // front and current.
    ASSERT_TRUE(openbykeys(delta));
    ASSERT_TRUE(openbykeys(eps));
    addonestudent();
    dialogs.files.push_back(std::nullopt);  // its first Save As
    menukeys(Qt::Key_F, {Qt::Key_N, Qt::Key_P});
    ASSERT_EQ(openwindows().size(), 3u);
    const QString fresh = openwindows().back()->caption();
    EXPECT_TRUE(fresh.startsWith("NewClass ")) << fresh.toStdString();
    holds("File > New > Use the Program", fresh);
    asked.clear();
    boxes.answer(mb::Yes);
    dialogs.files.push_back(std::nullopt);
    menukeys(Qt::Key_F, {Qt::Key_C});
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(openwindows().size(), 3u);
    holds("File > Close answered Yes, its Save As cancelled", openwindows().back()->caption());
    EXPECT_TRUE(openwindows().back()->caption().startsWith("NewClass "));

    // Exit from Delta answered Yes, then No for the new class: Delta is written and the program
    // ends.
    windowbykeys("Delta.TLK");
    changeroom("D4");
    asked.clear();
    boxes.answer(mb::Yes);
    boxes.answer(mb::No);
    press(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Delta.TLK");
    EXPECT_TRUE(asked[1].startsWith("NewClass "));
    EXPECT_EQ(readback(delta).room, "D4");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(inuse(), 0);
}

TEST_F(FrontTest, OneClassInFrontThroughAWalkOverFourClasses)
{
    walk();
}

// A portal opened from the menu bar in view, or from a class window's toolbar, works on the class
// of that window, whatever ran before: the daily register (opened modeless on the current class)
// is the fixture.
TEST_F(FrontTest, APortalOpensOnTheClassOfItsWindow)
{
    struct Case {
        const char* name;
        // What happens with A behind and B in front before the register is asked for.
        std::function<void(Form1* a, Form1* b)> before;
        // How the register is asked for.
        std::function<void(Form1* a, Form1* b)> open;
        bool ina;  // it is A's register, A in front
    };
    const auto bykeys = [this](Form1*, Form1*) { menukeys(Qt::Key_E, {Qt::Key_E, Qt::Key_A}); };
    const Case cases[] = {
        {"the class behind redrawn, as a portal of it does when it closes",
         [](Form1* a, Form1*) { a->showform3(); }, bykeys, false},
        {"then the Window menu's entry of the class in front",
         [this](Form1* a, Form1* b) {
             a->showform3();
             windowbykeys(b->caption());
         },
         bykeys, false},
        {"the Attendance button of the class behind",
         [](Form1*, Form1*) {},
         [](Form1* a, Form1*) {
             QWidget* button = a->Toolbar2->widgetForAction(a->button("Attendance"));
             ASSERT_TRUE(button && button->isEnabled());
             QTest::mouseClick(button, Qt::LeftButton);
         },
         true},
    };
    std::vector<Integer> opened;
    opener("frmAtt", [&] { opened.push_back(curclass); });
    start();
    ASSERT_TRUE(activate(frame.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1* a = openbykeys(writeclass("A.TLK", namedclass("A")));
        Form1* b = openbykeys(writeclass("B.TLK", namedclass("B")));
        ASSERT_TRUE(a && b);
        opened.clear();
        c.before(a, b);
        c.open(a, b);
        ASSERT_EQ(opened.size(), 1u) << "the register was not asked for";
        Form1* mine = c.ina ? a : b;
        EXPECT_EQ(opened[0], mine->slot()) << "the register is not that of " << mine->caption().toStdString();
        holds("after the register", mine->caption());
        menukeys(Qt::Key_F, {Qt::Key_E});
        ASSERT_EQ(inuse(), 0);
    }
}

// A class window that comes forward sorts its class in the display mode in force; its windows
// are told only when a student moved, so coming forward with nothing moved rebuilds none of them.
TEST_F(FrontTest, AClassComingForwardTellsItsWindowsOnlyWhenItsSortMovedAStudent)
{
    struct Counter : ClassWatcher {
        using ClassWatcher::ClassWatcher;
        int told = 0;
        void closenow() override {}
        void classchanged() override { ++told; }
    };
    start();
    ASSERT_TRUE(activate(frame.get()));
    Form1* a = openbykeys(writeclass("A.TLK", namedclass("A")));  // names and IDs in other orders
    ASSERT_TRUE(a);
    Counter windowofa(a->slot());
    Form1* b = openbykeys(writeclass("B.TLK", namedclass("B")));
    ASSERT_TRUE(b);
    // Each step below is a command of B's window (its Window menu), then A's activation.
    windowofa.told = 0;
    windowbykeys(a->caption());
    holds("A again, nothing moved", a->caption());
    EXPECT_EQ(windowofa.told, 0);
    windowbykeys(b->caption());
    b->item("mnuid")->trigger();  // B's Display Without Names: the IDs' order
    windowofa.told = 0;
    windowbykeys(a->caption());
    holds("A sorted by ID", a->caption());
    EXPECT_EQ(windowofa.told, 1);
    EXPECT_EQ(classes[static_cast<std::size_t>(a->slot())].students[1].id, "100");
    windowbykeys(b->caption());
    windowofa.told = 0;
    windowbykeys(a->caption());
    EXPECT_EQ(windowofa.told, 0);
}

// Run only by the next test, in a program of its own on a virtual X server.
TEST_F(FrontTest, DISABLED_WalkOnX)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    walk();
}

TEST(FrontTestX, OneClassInFrontOnAnXServer)
{
    EXPECT_TRUE(passesonxserver(QStringLiteral("FrontTest.DISABLED_WalkOnX"), 120000));
}

}  // namespace
