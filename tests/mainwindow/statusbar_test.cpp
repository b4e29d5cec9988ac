// The class window's Caps Lock and Num Lock panels: headless with the locks scripted, and under
// a virtual X server of its own with the server's real keyboard.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include "platform/keylocks.h"
#include "support/cputime.h"
#include "support/xserver.h"
#include "windowtest.h"

using namespace tw;

namespace {

// The lock panels as the teacher sees them: their text, and whether they are lit.
struct Panels {
    QString caps, num;
    bool capslit = false, numlit = false;
};

Panels panels(Form1* w)
{
    const auto* caps = w->findChild<QLabel*>(QStringLiteral("Panel2"));
    const auto* num = w->findChild<QLabel*>(QStringLiteral("Panel3"));
    if (!caps || !num) return {"missing", "missing"};
    return {caps->text(), num->text(), caps->isEnabled(), num->isEnabled()};
}

void expectpanels(Form1* w, bool caps, bool num)
{
    const Panels p = panels(w);
    EXPECT_EQ(p.caps, "CAPS");
    EXPECT_EQ(p.num, "NUM");
    EXPECT_EQ(p.capslit, caps);
    EXPECT_EQ(p.numlit, num);
}

void presslock(QWidget* frame, Qt::Key key)
{
    QTest::keyClick(frame->windowHandle(), key);
    QCoreApplication::processEvents();
}

// Under X: sets the server's Caps Lock and Num Lock as a key press would (defined below).
bool setx11locks(bool caps, bool num);

}  // namespace

class StatusBar : public twtest::WindowTest {};

TEST_F(StatusBar, LockPanelsStayEmptyWhereTheDisplayDoesNotTell)
{
    // The test programs run on the offscreen platform, which has no keyboard state.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_FALSE(keylocks().known);
    start(QString::fromStdString(writeclass("A.TLK", twtest::smallclass())));
    Form1* w = classwin[0];
    ASSERT_TRUE(w);
    presslock(frame.get(), Qt::Key_CapsLock);
    const Panels p = panels(w);
    EXPECT_EQ(p.caps, "");
    EXPECT_EQ(p.num, "");
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Panel1"))->text(), "F1=Context-Sensitive HELP");
}

TEST_F(StatusBar, LockPanelsFollowLockKeysAndActivation)
{
    ScriptedKeyLocks locks({true, false, true});
    start();
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("B.TLK", twtest::smallclass()));
    ASSERT_TRUE(a && b);
    expectpanels(b, false, true);

    // Each lock key, pressed or released, shows the state the keyboard has then, in every
    // class window.
    struct Step {
        Qt::Key key;
        bool caps, num;
    } steps[] = {
        {Qt::Key_CapsLock, true, true},
        {Qt::Key_NumLock, true, false},
        {Qt::Key_CapsLock, false, false},
        {Qt::Key_NumLock, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.key) + (s.caps ? " caps" : "") + (s.num ? " num" : ""));
        locks.locks.caps = s.caps;
        locks.locks.num = s.num;
        presslock(frame.get(), s.key);
        expectpanels(a, s.caps, s.num);
        expectpanels(b, s.caps, s.num);
    }

    // Changed while no lock key reached the program: the next class window activated reads it.
    locks.locks.caps = true;
    frame->mdiarea()->setActiveSubWindow(a->subwindow());
    expectpanels(a, true, true);

    // So does the program coming back to the front.
    locks.locks.num = false;
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    expectpanels(a, true, false);
    expectpanels(b, true, false);
}

// Run only by the next test, in a program of its own on a virtual X server.
class StatusBarX11 : public twtest::WindowTest {};

TEST_F(StatusBarX11, DISABLED_LockPanelsReadTheKeyboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(setx11locks(false, false));
    start();
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(a);
    expectpanels(a, false, false);
    ASSERT_TRUE(setx11locks(true, false));
    presslock(frame.get(), Qt::Key_CapsLock);
    expectpanels(a, true, false);
    ASSERT_TRUE(setx11locks(true, true));
    presslock(frame.get(), Qt::Key_NumLock);
    expectpanels(a, true, true);
    // Changed while no key reached the program: a class window shows it when activated.
    ASSERT_TRUE(setx11locks(false, true));
    Form1* b = openfile(writeclass("B.TLK", twtest::smallclass()));
    ASSERT_TRUE(b);
    expectpanels(b, false, true);
    frame->mdiarea()->setActiveSubWindow(a->subwindow());
    expectpanels(a, false, true);
    setx11locks(false, false);
}

TEST(StatusBarX11Server, LockPanelsReadTheKeyboard)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(twtest::passesonxserver(QStringLiteral("StatusBarX11.DISABLED_LockPanelsReadTheKeyboard")));
    EXPECT_LT(clock.elapsed(), twtest::limitms(10000));
}

// Last, because Xlib's macros clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

bool setx11locks(bool caps, bool num)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x11 ? x11->display() : nullptr;
    if (!d) return false;
    const unsigned int nummask = XkbKeysymToModifiers(d, XK_Num_Lock);
    const unsigned int mask = LockMask | nummask;
    const unsigned int on = (caps ? LockMask : 0) | (num ? nummask : 0);
    const bool ok = nummask != 0 && XkbLockModifiers(d, XkbUseCoreKbd, mask, on);
    XSync(d, False);
    return ok;
}

}  // namespace
