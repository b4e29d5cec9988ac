#include "platform/enterkey.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "platform/appfilter.h"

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

class EnterKey : public QObject {
public:
    using QObject::QObject;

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
            if (isenterkey(k)) {
                holder_ = nullptr;  // the window system's next press comes
            }
            if (isenterkey(k) && (held_ || ended_) && repeated(k)) {
                k->accept();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            unwatch();  // a button the mouse presses is not the key's
            return false;
        default:
            return false;
        }
    }

private:
    bool pressed(QObject* watched, QKeyEvent* k)
    {
        if (!isenterkey(k)) {
            unwatch();
            return false;
        }
        if (repeated(k)) {
            if (held_ || ended_) {
                // The key pressed a button and is still down: its repeats press nothing and
                // type nothing, wherever the keyboard has gone since (a note, a box of another
                // window, a default button).
                held_ = true;
                ended_ = false;
                k->accept();
                return true;
            }
        } else if (held_ && k != holder_) {
            // A new press, though its key's release never came: the release went to a window
            // that a dialog opened by the press had shut off from the keyboard. It is no repeat
            // (the window system sends each repeat after a release): it works as any press.
            held_ = false;
        }
        if (!repeated(k)) {
            ended_ = false;
        }
        QAbstractButton* b = isenter(k) ? pushbutton(watched) : nullptr;
        if (!b || !b->isEnabled() || !b->isVisible()) {
            // Enter is the window's here (its default button, a grid or box that moves on): a
            // button pressed on the way starts the hold as a button with the keyboard does.
            watch(watched, k);
            return false;
        }
        // Taken here, so the key never goes on to the window's default button; a repeat of a
        // key that went down elsewhere presses nothing.
        k->accept();
        if (!repeated(k)) {
            hold(k);
            b->click();
        }
        return true;
    }

    void released(const QKeyEvent* k)
    {
        if (!isenterkey(k)) {
            return;
        }
        released_ = k->timestamp();
        holder_ = nullptr;
        unwatch();
        if (held_ && !k->isAutoRepeat() && k->key() == heldkey_) {
            // Let go, unless a press of the same moment follows (a repeat the toolkit did not mark).
            held_ = false;
            ended_ = true;
        }
    }

    // The window system repeats a held key as a release and a press of one moment; the toolkit
    // does not always mark such a pair as a repeat (when it reads the release before the press
    // has come).
    bool repeated(const QKeyEvent* k) const
    {
        return k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == released_);
    }

    void hold(const QKeyEvent* k)
    {
        unwatch();
        held_ = true;
        ended_ = false;
        heldkey_ = k->key();
        holder_ = k;
    }

    // Until the key is let go, a button of the window that the key is pressed in that goes down
    // (by the window's default, or a box that presses one) makes it held. Watched as it goes
    // down, before what the button does (a dialog of its own) takes the keyboard.
    void watch(QObject* watched, const QKeyEvent* k)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || held_) {
            return;
        }
        QWidget* window = w->window();
        if (watch_ && watching_ == window && watchedkey_ == k) {
            return;  // the same press, passed on to the box's window
        }
        unwatch();
        watch_ = std::make_unique<QObject>();
        watching_ = window;
        watchedkey_ = k;
        const int key = k->key();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (pushbutton(b)) {
                connect(b, &QAbstractButton::pressed, watch_.get(), [this, k, key] {
                    held_ = true;
                    ended_ = false;
                    heldkey_ = key;
                    holder_ = k;
                });
            }
        }
    }

    void unwatch()
    {
        watch_.reset();
        watching_ = nullptr;
        watchedkey_ = nullptr;
    }

    bool held_ = false;               // a press of Enter pressed a button and its key is down
    bool ended_ = false;              // the held key let go this moment (see repeated)
    int heldkey_ = 0;                 // which of the two Enter keys is held
    const QKeyEvent* holder_ = nullptr;  // the press that pressed the button, while it goes on its way
    quint64 released_ = 0;            // the moment of Enter's last release (a repeat's too)
    std::unique_ptr<QObject> watch_;  // the watch on a window's buttons while Enter is down there
    QPointer<QWidget> watching_;
    const QKeyEvent* watchedkey_ = nullptr;
};

}  // namespace

void enterpressesbuttons() { installapplicationfilter<EnterKey>(); }

}  // namespace tw
