#include "platform/beside.h"

#include <QPointer>
#include <QWidget>

namespace tw {

namespace {
QPointer<QWidget> theframe;
}  // namespace

void setbesideframe(QWidget* frame)
{
    theframe = frame;
}

QWidget* besideframe()
{
    return theframe;
}

void showbeside(QWidget* w)
{
    QWidget* frame = theframe;
    if (frame && w != frame && (w->parentWidget() != frame || w->windowType() != Qt::Dialog)) {
        const Qt::WindowFlags hints = w->windowFlags() & ~Qt::WindowType_Mask;
        w->setParent(frame, hints | Qt::Dialog);
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace tw
