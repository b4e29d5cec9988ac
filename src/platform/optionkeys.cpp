#include "platform/optionkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace tw {

namespace {

class ArrowChooser : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* from = qobject_cast<QRadioButton*>(watched);
        if (!from) {
            return false;
        }
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            break;
        default:
            return false;
        }
        // The button moves the keyboard as it does; the option reached is chosen here when the
        // button did not choose it (it chooses only when it was chosen itself).
        static_cast<QObject*>(from)->event(e);
        auto* to = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        if (to && to != from && to->parentWidget() == from->parentWidget() && to->autoExclusive() &&
            to->isEnabled() && !to->isChecked()) {
            to->click();
        }
        return true;
    }
};

}  // namespace

void arrowschooseoptions()
{
    static QPointer<ArrowChooser> chooser;
    if (!chooser && QCoreApplication::instance()) {
        chooser = new ArrowChooser(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(chooser);
    }
}

}  // namespace tw
