#include "platform/altkey.h"

#include <QKeyEvent>
#include <QMenu>

#include "platform/appfilter.h"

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

class AltKey : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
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
};

}  // namespace

void altkeystypenothing() { installapplicationfilter<AltKey>(); }

}  // namespace tw
