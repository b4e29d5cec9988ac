#include "platform/keylocks.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tw {

namespace {

ScriptedKeyLocks* scripted = nullptr;

KeyLocks x11keylocks();

// One filter on the application sees every key event once, as its window receives it,
// whichever widget has the focus.
class LockWatch : public QObject {
public:
    LockWatch(QObject* owner, std::function<void()> changed) : QObject(owner), changed_(std::move(changed))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (o->isWindowType() && (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)) changed_();
            break;
        }
        case QEvent::WindowActivate:
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) changed_();
            break;
        case QEvent::ApplicationStateChange:
            if (o == qApp && qGuiApp->applicationState() == Qt::ApplicationActive) changed_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> changed_;
};

}  // namespace

KeyLocks keylocks()
{
    return scripted ? scripted->locks : x11keylocks();
}

void watchkeylocks(QObject* owner, std::function<void()> changed)
{
    if (qApp) new LockWatch(owner, std::move(changed));
}

ScriptedKeyLocks::ScriptedKeyLocks(KeyLocks start) : locks(start), previous_(scripted)
{
    scripted = this;
}

ScriptedKeyLocks::~ScriptedKeyLocks()
{
    scripted = previous_;
}

}  // namespace tw

// Last, because Xlib's macros (KeyPress, Bool, Status, ...) clash with Qt's names.
#include <X11/XKBlib.h>

namespace tw {
namespace {

KeyLocks x11keylocks()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* d = x11 ? x11->display() : nullptr;
    if (!d) return {};
    // The indicators by name: their numbers differ from one keyboard map to another.
    static const Atom capsname = XInternAtom(d, "Caps Lock", False);
    static const Atom numname = XInternAtom(d, "Num Lock", False);
    KeyLocks k;
    int caps = 0;
    int num = 0;
    k.known = XkbGetNamedIndicator(d, capsname, nullptr, &caps, nullptr, nullptr) &&
              XkbGetNamedIndicator(d, numname, nullptr, &num, nullptr, nullptr);
    k.caps = k.known && caps;
    k.num = k.known && num;
    return k;
}

}  // namespace
}  // namespace tw
