// The print preview, the E-mail Portal and the Combined Classes portal stay within reach: each is
// a window the window system keeps above the frame, so a click on the frame or on a class window,
// a class closed, or a class without titles in front never leaves it behind them with no way back.
#include <QAction>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <functional>

#include "analysis/frmmulti.h"
#include "app/programstart.h"
#include "mainwindow/windowtest.h"
#include "programtest.h"
#include "platform/listbox.h"
#include "reportui/frmprintpre.h"
#include "support/xserver.h"
#include "tools/frmsendmail.h"
#include "transientfor.h"

namespace {

using namespace tw;
using namespace twtest;

using twtest::transientfor;

class PreviewReach : public ProgramTest {
protected:
    // A (with titles), B and C open; with `bare` B has no grade titles. A in front.
    void openabc(bool bare = false)
    {
        start();
        EXPECT_TRUE(activate(frame.get()));
        EXPECT_TRUE(openfile(writeclass("A.TLK", smallclass())));
        ClassRec b = smallclass();
        if (bare) {
            b.ntitles = 0;
            b.titles.resize(1);
            for (std::size_t i = 1; i < b.students.size(); ++i) {
                b.students[i].grades.assign(1, Text());
            }
        }
        EXPECT_TRUE(openfile(writeclass("B.TLK", b)));
        EXPECT_TRUE(openfile(writeclass("C.TLK", smallclass())));
        EXPECT_TRUE(activate(frame.get()));
        SCOPED_TRACE("A to the front");
        windowbykeys("A.TLK");
    }

    // Combined Classes from A, A and C ticked.
    frmmulti* combined()
    {
        frontmenu("mnumulti");
        frmmulti* w = shownwindow<frmmulti>();
        EXPECT_TRUE(w) << "no Combined Classes portal";
        if (w) {
            frmmulti::tick(w->Listfiles, 0, true);
            frmmulti::tick(w->Listfiles, 2, true);
        }
        return w;
    }

    // Its Print Preview, the title prompt answered.
    frmprintpre* preview(frmmulti* w)
    {
        ScriptedModal title([](QDialog& d) { click(d, "continue"); });
        QTest::mouseClick(w->preview, Qt::LeftButton);
        return shownwindow<frmprintpre>();
    }

    static void tool(frmprintpre* p, const char* key)
    {
        auto* a = p->Toolbar2->findChild<QAction*>(QString::fromLatin1(key));
        ASSERT_TRUE(a) << key;
        QTest::mouseClick(p->Toolbar2->widgetForAction(a), Qt::LeftButton);
    }

    // Kept with the frame, and in sight after the teacher clicks the frame, then B's window.
    void kept(QWidget* w)
    {
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isWindow());
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), frame->windowHandle()) << "not kept with the frame";
        EXPECT_EQ(w->windowType(), Qt::Dialog) << "a window the window system stacks as any other";
        QPointer<QWidget> held(w);
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys("B.TLK");
        EXPECT_TRUE(held && held->isVisible() && !held->isMinimized()) << "gone from sight";
    }

    struct Opened {
        const char* what;
        std::function<QWidget*()> open;
    };
    std::vector<Opened> windows()
    {
        return {
            {"the Combined Classes portal", [this]() -> QWidget* { return combined(); }},
            {"the print preview", [this]() -> QWidget* {
                 frmmulti* w = combined();
                 return w ? preview(w) : nullptr;
             }},
            {"the E-mail Portal", [this]() -> QWidget* {
                 frmmulti* w = combined();
                 frmprintpre* p = w ? preview(w) : nullptr;
                 if (!p) {
                     return nullptr;
                 }
                 tool(p, "eight");
                 return shownwindow<frmSendMail>();
             }},
        };
    }
};

TEST_F(PreviewReach, EachIsKeptAboveTheFrame)
{
    for (const Opened& k : windows()) {
        SCOPED_TRACE(k.what);
        openabc();
        kept(k.open());
        closeotherwindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        emptytable();
    }
}

// The Combined Classes portal after File > Close of a class it lists, and with a class without
// titles in front (whose menu has no Print Combined Classes to bring it back): still in sight,
// still kept with the frame, and its preview too.
TEST_F(PreviewReach, TheCombinedPortalStaysInReachAsClassesCloseOrHaveNoTitles)
{
    openabc(true);
    QPointer<frmmulti> w = combined();
    ASSERT_TRUE(w);
    ASSERT_TRUE(activate(frame.get()));
    windowbykeys("B.TLK");
    ASSERT_TRUE(frame->front());
    QAction* multi = frame->front()->item("mnumulti");
    ASSERT_TRUE(multi);
    EXPECT_FALSE(multi->isEnabled()) << "B has no titles: the menu item is not there to bring it back";
    ASSERT_TRUE(activate(frame.get()));
    EXPECT_TRUE(w && w->isVisible());
    frontmenu("mnuclose");  // B closes
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Listfiles->ListCount(), 2);
    ASSERT_TRUE(activate(frame.get()));
    windowbykeys("C.TLK");
    EXPECT_TRUE(w && w->isVisible() && !w->isMinimized()) << "gone from sight";
    EXPECT_EQ(w->windowHandle()->transientParent(), frame->windowHandle());
    QPointer<frmprintpre> p = preview(w);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowHandle()->transientParent(), frame->windowHandle());
    EXPECT_EQ(p->windowType(), Qt::Dialog);
    ASSERT_TRUE(activate(frame.get()));
    EXPECT_TRUE(p && p->isVisible() && !p->isMinimized()) << "the preview gone from sight";
    EXPECT_TRUE(w && w->isVisible() && !w->isMinimized()) << "the portal gone from sight";
}

// On a real X server the window system is told each belongs to the frame.
TEST_F(PreviewReach, DISABLED_EachTellsTheWindowSystemItBelongsToTheFrame)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (const Opened& k : windows()) {
        SCOPED_TRACE(k.what);
        openabc();
        QWidget* w = k.open();
        ASSERT_TRUE(w) << "not opened";
        EXPECT_EQ(transientfor(w), static_cast<unsigned long>(frame->winId()));
        closeotherwindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        emptytable();
    }
}

TEST(PreviewReachX11Server, EachTellsTheWindowSystemItBelongsToTheFrame)
{
    EXPECT_TRUE(twtest::passesonxserver(QStringLiteral("PreviewReach.DISABLED_EachTellsTheWindowSystemItBelongsToTheFrame")));
}

}  // namespace
