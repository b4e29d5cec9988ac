// Windows that stay open beside the classes stay within reach: each, opened from its menu, is a
// window the window system keeps above the frame (as the register is), so a click on the frame or
// on a class window never hides it behind them; kept above, it leaves the frame's menus, and with
// them every class window, within reach. The student picker of the word processor is kept above
// the word processor.
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "app/programstart.h"
#include "attendance/attendance.h"
#include "attendance/frmatt.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmweights.h"
#include "mainwindow/windowtest.h"
#include "programtest.h"
#include "reportui/frmprintall.h"
#include "support/xserver.h"
#include "records/frmstudents.h"
#include "tools/frmseating.h"
#include "tools/frmwrdproc.h"
#include "transientfor.h"

namespace {

using namespace tw;
using namespace twtest;

// The X window that the window system is told `w` stays above (0: none).
using twtest::transientfor;

class WithinReach : public ProgramTest {
protected:
    struct Opener {
        const char* what;
        std::function<QWidget*()> open;  // from the menus of the class in front
    };

    std::vector<Opener> windows()
    {
        return {
            {"the weights of items", [this]() -> QWidget* { frontmenu("mnuindweights"); return shownwindow<frmweights>(); }},
            {"the weights by type", [this]() -> QWidget* { frontmenu("mnupercent"); return shownwindow<frmpercents>(); }},
            {"the points portal", [this]() -> QWidget* { frontmenu("mnupoints"); return shownwindow<frmpoints>(); }},
            {"the Printer Portal", [this]() -> QWidget* { frontmenu("mnuroster"); return shownwindow<frmprintall>(); }},
            {"the word processor", [this]() -> QWidget* { frontmenu("mnuwordproc"); return shownwindow<frmwrdproc>(); }},
            {"the seating chart", [this]() -> QWidget* { frontmenu("mnuSeating"); return shownwindow<frmseating>(); }},
            {"the register", [this]() -> QWidget* { frontmenu("mnuAttend"); return shownwindow<frmAtt>(); }},
        };
    }

    // The word processor's Select Students: the picker, with the word processor it serves.
    frmstudents* picker(QPointer<frmwrdproc>& wp)
    {
        frontmenu("mnuwordproc");
        wp = shownwindow<frmwrdproc>();
        EXPECT_TRUE(wp) << "no word processor";
        if (!wp) {
            return nullptr;
        }
        wp->choosestudent->click();
        QApplication::processEvents();
        return shownwindow<frmstudents>();
    }

    // Where the frame's menus are on the screen.
    QRect menus() const
    {
        QMenuBar* bar = frame->shownmenus();
        EXPECT_TRUE(bar && bar->isVisible()) << "the frame shows no menus";
        return bar ? QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()) : QRect();
    }

    // A window kept above the frame covers none of its menus, and lies on the screen.
    void leavesmenus(QWidget* w)
    {
        const QRect bar = menus();
        ASSERT_FALSE(bar.isEmpty());
        EXPECT_FALSE(w->frameGeometry().intersects(bar))
            << "covers the frame's menus: window " << w->frameGeometry().y() << ".." << w->frameGeometry().bottom()
            << ", menus " << bar.y() << ".." << bar.bottom();
        EXPECT_GE(w->geometry().top(), bar.bottom()) << "above the frame's menus";
        // No taller than the room below the menus, unless its layout needs more.
        if (QScreen* s = frame->screen()) {
            const int room = s->availableGeometry().bottom() + 1 - bar.bottom();
            EXPECT_LE(w->frameGeometry().height(), std::max(room, w->minimumSizeHint().height()))
                << "taller than the room below the menus";
        }
    }

    // A and B open, A in front.
    Form1* openab()
    {
        start();
        EXPECT_TRUE(activate(frame.get()));
        // Each with a month of days, for the register.
        ClassRec c = smallclass();
        makedays(c, MonthRange{9, 2004, 9, 2004});
        for (int s = 1; s <= c.nstudents; ++s) {
            c.students[static_cast<std::size_t>(s)].dailycodes.assign(static_cast<std::size_t>(c.ndays) + 1, nodaycode);
        }
        EXPECT_TRUE(openfile(writeclass("A.TLK", c)));
        EXPECT_TRUE(openfile(writeclass("B.TLK", c)));
        windowbykeys("A.TLK");
        return frame->front();
    }
};

TEST_F(WithinReach, AWindowThatStaysOpenIsKeptAboveTheFrame)
{
    Form1* a = openab();
    ASSERT_TRUE(a);
    for (const Opener& k : windows()) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys("A.TLK");
        QPointer<QWidget> w = k.open();
        ASSERT_TRUE(w) << "not opened";
        ASSERT_TRUE(w->isWindow());
        ASSERT_TRUE(w->windowHandle());
        // The window system keeps a dialog above the window it belongs to.
        EXPECT_EQ(w->windowHandle()->transientParent(), frame->windowHandle()) << "not kept with the frame";
        EXPECT_EQ(w->windowType(), Qt::Dialog) << "a window the window system stacks as any other";
        // The teacher clicks the frame, then B's class window.
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys("B.TLK");
        EXPECT_TRUE(w && w->isVisible() && !w->isMinimized()) << "gone from sight";
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The frame at a size of its own, maximised or a window: every window kept above it leaves its
// menus uncovered, however large it was made (the seating chart's 1000 x 700 among them).
TEST_F(WithinReach, AWindowKeptAboveTheFrameLeavesItsMenusUncovered)
{
    Form1* a = openab();
    ASSERT_TRUE(a);
    QScreen* screen = frame->screen();
    ASSERT_TRUE(screen);
    const QRect avail = screen->availableGeometry();
    struct Place {
        const char* what;
        QRect frame;  // empty: maximised
    };
    const Place places[] = {
        {"maximised", QRect()},
        {"at the top of the screen", QRect(avail.topLeft() + QPoint(0, 30), QSize(avail.width() * 3 / 4, avail.height() * 3 / 4))},
        {"low on the screen", QRect(avail.topLeft() + QPoint(40, avail.height() / 3), QSize(avail.width() / 2, avail.height() / 2))},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        if (p.frame.isEmpty()) {
            frame->showMaximized();
        } else {
            frame->showNormal();
            frame->setGeometry(p.frame);
        }
        QApplication::processEvents();
        for (const Opener& k : windows()) {
            SCOPED_TRACE(k.what);
            ASSERT_TRUE(activate(frame.get()));
            windowbykeys("A.TLK");
            QPointer<QWidget> w = k.open();
            ASSERT_TRUE(w) << "not opened";
            QApplication::processEvents();
            leavesmenus(w);
            // The menus still work with it open: the Window menu brings B to the front.
            ASSERT_TRUE(activate(frame.get()));
            windowbykeys("B.TLK");
            EXPECT_EQ(frame->front(), classwin[1].data());
            EXPECT_TRUE(w && w->isVisible() && !w->isMinimized()) << "gone from sight";
            if (w) {
                w->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QPointer<frmwrdproc> wp;
        QPointer<frmstudents> p = picker(wp);
        ASSERT_TRUE(p) << "no picker";
        leavesmenus(p);
        closeotherwindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frame->showNormal();
}

// The student picker is kept above the word processor it serves (which is kept above the frame):
// a click on the word processor, the frame or a class window never hides it.
TEST_F(WithinReach, TheStudentPickerIsKeptAboveTheWordProcessor)
{
    Form1* a = openab();
    ASSERT_TRUE(a);
    QPointer<frmwrdproc> wp;
    QPointer<frmstudents> p = picker(wp);
    ASSERT_TRUE(p) << "no picker";
    ASSERT_TRUE(wp);
    ASSERT_TRUE(p->windowHandle());
    EXPECT_EQ(p->windowHandle()->transientParent(), wp->windowHandle()) << "not kept with the word processor";
    EXPECT_EQ(p->windowType(), Qt::Dialog);
    EXPECT_EQ(wp->windowHandle()->transientParent(), frame->windowHandle()) << "the word processor not kept with the frame";
    for (QWidget* clicked : {static_cast<QWidget*>(wp.data()), static_cast<QWidget*>(frame.get())}) {
        ASSERT_TRUE(activate(clicked));
        EXPECT_TRUE(p && p->isVisible() && !p->isMinimized()) << "gone from sight";
    }
    windowbykeys("B.TLK");
    EXPECT_TRUE(p && p->isVisible() && !p->isMinimized()) << "gone from sight";
    // Select Students again brings the same picker forward.
    wp->choosestudent->click();
    QApplication::processEvents();
    EXPECT_EQ(shownwindow<frmstudents>(), p.data());
    EXPECT_EQ(QApplication::activeWindow(), p.data());
}

// On a real X server the window system is told each window belongs to the frame.
TEST_F(WithinReach, DISABLED_EachWindowTellsTheWindowSystemItBelongsToTheFrame)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Form1* a = openab();
    ASSERT_TRUE(a);
    for (const Opener& k : windows()) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys("A.TLK");
        QPointer<QWidget> w = k.open();
        ASSERT_TRUE(w) << "not opened";
        EXPECT_EQ(transientfor(w), static_cast<unsigned long>(frame->winId()));
        leavesmenus(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPointer<frmwrdproc> wp;
    QPointer<frmstudents> p = picker(wp);
    ASSERT_TRUE(p && wp) << "no picker";
    EXPECT_EQ(transientfor(p), static_cast<unsigned long>(wp->winId())) << "the picker";
}

TEST(WithinReachX11Server, EachWindowTellsTheWindowSystemItBelongsToTheFrame)
{
    EXPECT_TRUE(twtest::passesonxserver(
        QStringLiteral("WithinReach.DISABLED_EachWindowTellsTheWindowSystemItBelongsToTheFrame")));
}

}  // namespace
