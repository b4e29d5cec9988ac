#include "platform/altkey.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMenu>

#include "platform/appfilter.h"

// Last: only the X11 key event's layout is read from it.
#include <xcb/xproto.h>

namespace tw {

namespace {

// Alt held for a key, without Ctrl (Ctrl+Alt stands for AltGr on some systems). AltGr itself
// comes as a modifier of its own.
bool altalone(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers m = k->modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier);
}

// A key whose text a box would insert: a control character (Alt+Backspace's, Alt+Enter's) is a
// command, left to the widget.
bool typesacharacter(const QKeyEvent* k)
{
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).category() != QChar::Other_Control;
}

class AltKey : public QObject, public QAbstractNativeEventFilter {
public:
    explicit AltKey(QObject* parent) : QObject(parent)
    {
        if (auto* app = qobject_cast<QGuiApplication*>(parent)) {
            app->installNativeEventFilter(this);
        }
    }

    // The input method (the X11 compose tables, or an input method server) takes a key before
    // the application sees it: an accent key (´, ^) waits there for the next letter. A key pressed
    // with Alt is kept from it, so that Alt+´ comes as a key like Alt+K: it types nothing, leaves
    // no accent waiting, and is a key between the Alt key's press and its release (Alt tapped
    // alone goes to the menu bar). An accent waiting from before goes too: the next letter after
    // an Alt key is typed as it is. The input method has the key after it again.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // Whatever comes after the key comes after the input method has passed it by.
        if (kept_) {
            keep(false);
        }
        if ((e->response_type & 0x7f) == XCB_KEY_PRESS) {
            // The modifiers held before the key: Alt is the X server's first one (Mod1), where
            // the keyboard layouts of X11 put it.
            const uint16_t state = static_cast<const xcb_key_press_event_t*>(message)->state;
            if ((state & XCB_MOD_MASK_1) && !(state & XCB_MOD_MASK_CONTROL)) {
                keep(true);
            }
        }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::InputMethodQuery && kept_) {
            auto* q = static_cast<QInputMethodQueryEvent*>(e);
            if (q->queries() != Qt::ImEnabled) {
                return false;
            }
            q->setValue(Qt::ImEnabled, false);
            q->accept();
            return true;
        }
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        if (!altalone(k) || !typesacharacter(k)) {
            return false;
        }
        // An open menu picks its item by the letter, Alt still held from the key that opened it.
        if (qobject_cast<QMenu*>(watched)) {
            return false;
        }
        // No shortcut took the key, or it would not come as a key press: it types nothing.
        k->accept();
        return true;
    }

private:
    // The input method asks the object with the keyboard whether it takes input (it does not
    // while a key is kept from it).
    void keep(bool kept)
    {
        if (kept) {
            QGuiApplication::inputMethod()->reset();
        }
        kept_ = kept;
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }

    bool kept_ = false;
};

}  // namespace

void altkeystypenothing() { installapplicationfilter<AltKey>(); }

}  // namespace tw
