#include "platform/beside.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tw {

namespace {
QPointer<QWidget> theframe;

// Room a window manager's title bar and borders take, before the window shows its own.
constexpr int reservetop = 32, reserveside = 8, reservebottom = 8;

// Where the frame's own menus (and bars) end, on the screen: the top of its work area.
int menusbottom(QWidget* frame)
{
    auto* main = qobject_cast<QMainWindow*>(frame);
    QWidget* work = main ? main->centralWidget() : nullptr;
    if (!work) {
        return frame->geometry().top();
    }
    return work->mapToGlobal(QPoint(0, 0)).y();
}

// Places a window about to show for the first time so that it leaves the frame's menus uncovered.
void placebelowmenus(QWidget* w, QWidget* frame)
{
    if (!frame->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect at = w->geometry();
    if (!w->testAttribute(Qt::WA_Moved)) {
        // Not placed yet: centred over the frame, as every window is at first.
        const QRect f = frame->frameGeometry();
        at.moveTopLeft(QPoint(f.x() + (f.width() - at.width()) / 2, f.y() + (f.height() - at.height()) / 2));
    }
    const QSize minimum = w->minimumSizeHint().expandedTo(w->minimumSize());
    w->setGeometry(besiderect(at, minimum.isValid() ? minimum : QSize(), menusbottom(frame), screen->availableGeometry()));
}

}  // namespace

void setbesideframe(QWidget* frame)
{
    theframe = frame;
}

QWidget* besideframe()
{
    return theframe;
}

QRect besiderect(const QRect& at, QSize minimum, int menusbottom, const QRect& avail)
{
    // The window's own area, its title bar and borders around it.
    const int top = std::max(avail.top(), menusbottom) + reservetop;
    const int bottom = avail.bottom() - reservebottom;
    const int left = avail.left() + reserveside, right = avail.right() - reserveside;
    QSize size = at.size();
    size.setHeight(std::max(std::min(size.height(), bottom + 1 - top), minimum.height()));
    size.setWidth(std::max(std::min(size.width(), right + 1 - left), minimum.width()));
    QPoint topleft = at.topLeft();
    topleft.setY(std::clamp(topleft.y(), top, std::max(top, bottom + 1 - size.height())));
    topleft.setX(std::clamp(topleft.x(), left, std::max(left, right + 1 - size.width())));
    return QRect(topleft, size);
}

void showbeside(QWidget* w, QWidget* owner)
{
    QWidget* frame = theframe;
    if (!owner) {
        owner = frame;
    }
    if (owner && w != owner && (w->parentWidget() != owner || w->windowType() != Qt::Dialog)) {
        const Qt::WindowFlags hints = w->windowFlags() & ~Qt::WindowType_Mask;
        w->setParent(owner, hints | Qt::Dialog);
    }
    if (frame && w != frame && !w->isVisible() && !w->property("besideplaced").toBool()) {
        w->setProperty("besideplaced", true);
        placebelowmenus(w, frame);
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace tw
