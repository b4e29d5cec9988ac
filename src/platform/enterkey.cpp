#include "platform/enterkey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "platform/appfilter.h"
#include "platform/flexgrid.h"

namespace tw {

namespace {

// Either keyboard's Enter, with whatever held with it.
bool isenterkey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Enter of either keyboard, alone: with Shift, Ctrl or Alt it is another key.
bool isenter(const QKeyEvent* k)
{
    return isenterkey(k) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A button the teacher presses (not an option or a check box, where Enter is the window's).
QAbstractButton* pushbutton(QObject* o)
{
    if (auto* b = qobject_cast<QPushButton*>(o)) {
        return b;
    }
    return qobject_cast<QToolButton*>(o);
}

// Where the window system hands a key first: the keyboard's grabber, an open pop-up (or its
// focus), else the widget with the focus, else the active window. Anywhere else the key is
// being passed on to a parent, the same press still.
bool firststop(const QWidget* w)
{
    if (const QWidget* g = QWidget::keyboardGrabber()) {
        return w == g;
    }
    if (const QWidget* p = QApplication::activePopupWidget()) {
        return w == p || w == p->focusWidget();
    }
    const QWidget* f = QApplication::focusWidget();
    return f ? w == f : w == QApplication::activeWindow();
}

// The button a dialog presses itself on an Enter no child took, found as the dialog finds it.
bool pressesdefault(const QWidget* w)
{
    const auto* d = qobject_cast<const QDialog*>(w);
    if (!d) {
        return false;
    }
    for (const QPushButton* b : d->findChildren<QPushButton*>()) {
        if (b->isDefault() && b->isVisible()) {
            return b->isEnabled();
        }
    }
    return false;
}

// In a pop-up: a menu, a box's list, a completion, a calendar.
bool inpopup(const QObject* o)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && w->window()->windowType() == Qt::Popup;
}

// What Enter does where it arrives, other than type a line break or move in a grid: choose in a
// pop-up (a menu's item, a box's list, a completion) and close it, choose a list's entry, press
// the dialog's default button.
bool chooses(const QWidget* w, const QKeyEvent* k)
{
    if (inpopup(w)) {
        return true;
    }
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        return !qobject_cast<const FlexGrid*>(v) && v->currentIndex().isValid();
    }
    return isenter(k) && pressesdefault(w);
}

// A window that opens or shuts (a pop-up too), not the words shown beside a box.
bool opensorshuts(QObject* o)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && w->isWindow() && w->windowType() != Qt::ToolTip;
}

class EnterKey : public QObject {
public:
    // The rule installed for the application, while it is.
    static EnterKey*& installed()
    {
        static EnterKey* rule = nullptr;
        return rule;
    }

    explicit EnterKey(QObject* parent) : QObject(parent)
    {
        installed() = this;
        // The keyboard or the active window moving while Enter is down is the key's doing.
        if (auto* app = qobject_cast<QApplication*>(parent)) {
            connect(app, &QApplication::focusChanged, this, [this] { didsomething(); });
            connect(app, &QGuiApplication::focusWindowChanged, this, [this] { didsomething(); });
        }
    }

    ~EnterKey() override
    {
        if (installed() == this) {
            installed() = nullptr;
        }
    }

    void didsomething()
    {
        if (state_ == Hold::down) {
            state_ = Hold::held;
        }
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            return pressed(watched, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            released(static_cast<QKeyEvent*>(e));
            return false;
        case QEvent::ShortcutOverride: {
            // A repeat of a held Enter is nobody's shortcut either: the window takes it, so that
            // it comes as a key press, which is dropped below.
            auto* k = static_cast<QKeyEvent*>(e);
            if (!isenterkey(k)) {
                return false;
            }
            if ((state_ == Hold::held || state_ == Hold::letgo) && repeated(k)) {
                k->accept();
                return true;
            }
            if (!repeated(k) && inpopup(watched)) {
                // A box's list chooses its entry and shuts here, before the key's press comes.
                begin(k, Hold::held);
            }
            return false;
        }
        case QEvent::Show:
        case QEvent::Hide:
            if (state_ == Hold::down && opensorshuts(watched)) {
                didsomething();
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (state_ == Hold::down) {
                state_ = Hold::idle;  // what comes now is the mouse's doing
            }
            return false;
        default:
            return false;
        }
    }

private:
    // Enter's one state, from its press to its release.
    enum class Hold {
        idle,   // up, or down but gone by: what happens now is not its doing
        down,   // down, having done nothing but type a line break or move in a grid so far
        held,   // down, having done something: its repeats do nothing
        letgo,  // held, then let go at `released_`: a press of that moment is still a repeat
    };

    // A press of Enter goes down, in `state`.
    void begin(const QKeyEvent* k, Hold state)
    {
        state_ = state;
        heldkey_ = k->key();
        pressedat_ = k->timestamp();
    }

    bool pressed(QObject* watched, QKeyEvent* k)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!isenterkey(k) || !w) {
            if (state_ == Hold::down && !isenterkey(k)) {
                state_ = Hold::idle;  // another key: what follows is its doing
            }
            return false;
        }
        const bool repeat = repeated(k);
        // Idle or let go, no press is on its way: this one is new, wherever it is handed first.
        const bool fresh = state_ == Hold::idle || state_ == Hold::letgo;
        if (fresh || (firststop(w) && !samepress(k))) {
            if (state_ == Hold::held || state_ == Hold::letgo) {
                if (repeat) {
                    // The key did something and is still down: its repeats do nothing, wherever
                    // the keyboard has gone since (a note, a window the press opened, a box).
                    state_ = Hold::held;
                    return drop(k);
                }
                // A new press, though its key's release never came: the release went to a
                // window that a dialog opened by the press had shut off from the keyboard. It is
                // no repeat (the window system sends each repeat after a release).
                state_ = Hold::idle;
            }
            if (state_ == Hold::idle || !repeat) {
                begin(k, Hold::down);
            }
            if (QAbstractButton* b = isenter(k) ? pushbutton(w) : nullptr; b && b->isEnabled() && b->isVisible()) {
                // Taken here, so the key never goes on to the window's default button; a repeat
                // of a key that went down elsewhere presses nothing.
                if (!repeat) {
                    state_ = Hold::held;
                    b->click();
                }
                return drop(k);
            }
        } else if (state_ == Hold::held && repeat) {
            return drop(k);  // a repeat handed past the key's first stop
        }
        if (state_ == Hold::down && chooses(w, k)) {
            state_ = Hold::held;
            if (repeat) {
                return drop(k);  // a repeat chooses nothing, presses no button
            }
        }
        return false;
    }

    void released(const QKeyEvent* k)
    {
        if (!isenterkey(k)) {
            return;
        }
        released_ = k->timestamp();
        if (k->isAutoRepeat()) {
            return;  // a repeat's release: the key is still down
        }
        if (state_ == Hold::held && k->key() == heldkey_) {
            // Let go, unless a press of the same moment follows (a repeat the toolkit did not mark).
            state_ = Hold::letgo;
        } else if (state_ == Hold::down) {
            state_ = Hold::idle;
        }
    }

    static bool drop(QKeyEvent* k)
    {
        k->accept();
        return true;
    }

    // The window system repeats a held key as a release and a press of one moment; the toolkit
    // does not always mark such a pair as a repeat (when it reads the release before the press
    // has come).
    bool repeated(const QKeyEvent* k) const
    {
        return k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == released_);
    }

    // The press the state is about, come back to a first stop (the keyboard moved there while it
    // went on its way); a press of its own moment is known by its time alone.
    bool samepress(const QKeyEvent* k) const
    {
        return state_ != Hold::idle && k->timestamp() != 0 && k->timestamp() == pressedat_ && !k->isAutoRepeat();
    }

    Hold state_ = Hold::idle;
    int heldkey_ = 0;         // which of the two Enter keys went down
    quint64 pressedat_ = 0;   // the moment it went down
    quint64 released_ = 0;    // the moment of Enter's last release (a repeat's too)
};

}  // namespace

void enterpressesbuttons() { installapplicationfilter<EnterKey>(); }

void enterdidsomething()
{
    if (EnterKey* rule = EnterKey::installed()) {
        rule->didsomething();
    }
}

}  // namespace tw
