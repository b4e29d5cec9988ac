#include "platform/enterkey.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include "platform/appfilter.h"

namespace tw {

namespace {

// Enter of either keyboard, alone: with Shift, Ctrl or Alt it is another key.
bool isenter(const QKeyEvent* k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
        return false;
    }
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (isenter(k)) {
                released_ = k->timestamp();
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        QAbstractButton* b = isenter(k) ? pushbutton(watched) : nullptr;
        if (!b || !b->isEnabled() || !b->isVisible()) {
            return false;
        }
        // Taken here, so the key never goes on to the window's default button; a repeat of a
        // held key presses nothing (the first press may have brought a note whose button has
        // the keyboard now).
        k->accept();
        if (!repeated(k)) {
            b->click();
        }
        return true;
    }

private:
    // The window system repeats a held key as a release and a press of one moment; the toolkit
    // does not always mark such a press as a repeat (when it reads the release before the press
    // has come).
    bool repeated(const QKeyEvent* k) const
    {
        return k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == released_);
    }

    quint64 released_ = 0;  // the moment Enter was last let go
};

}  // namespace

void enterpressesbuttons() { installapplicationfilter<EnterKey>(); }

}  // namespace tw
