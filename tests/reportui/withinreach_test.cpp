// Windows that stay open beside the classes stay within reach: each, opened from its menu, is a
// window the window system keeps above the frame (as the register is), so a click on the frame or
// on a class window never hides it behind them.
#include <QPointer>
#include <QWindow>
#include <functional>

#include "app/programstart.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmweights.h"
#include "mainwindow/windowtest.h"
#include "reportui/frmprintall.h"
#include "support/xserver.h"
#include "tools/frmwrdproc.h"

namespace {

using namespace tw;
using namespace twtest;

// The X window that the window system is told `w` stays above (0: none).
unsigned long transientfor(QWidget* w);

class WithinReach : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installportals();
    }
    void TearDown() override
    {
        closeotherwindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }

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
        };
    }

    // A and B open, A in front.
    Form1* openab()
    {
        start();
        EXPECT_TRUE(activate(frame.get()));
        EXPECT_TRUE(openfile(writeclass("A.TLK", smallclass())));
        EXPECT_TRUE(openfile(writeclass("B.TLK", smallclass())));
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
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(WithinReachX11Server, EachWindowTellsTheWindowSystemItBelongsToTheFrame)
{
    EXPECT_TRUE(twtest::passesonxserver(
        QStringLiteral("WithinReach.DISABLED_EachWindowTellsTheWindowSystemItBelongsToTheFrame")));
}

}  // namespace

// Last, because Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

unsigned long transientfor(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x11 ? x11->display() : nullptr;
    if (!d || !w) {
        return 0;
    }
    XSync(d, False);
    ::Window parent = 0;
    if (!XGetTransientForHint(d, static_cast<::Window>(w->winId()), &parent)) {
        return 0;
    }
    return parent;
}

}  // namespace
