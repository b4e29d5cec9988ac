#include "mainwindow/fitwindow.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>


namespace tw {

QRect fitrect(QSize wanted, QSize minimum, const QRect& avail, const QRect& over, const QPoint* at,
              const QMargins& frame)
{
    const QRect room = avail.marginsRemoved(frame);
    // What the layout needs wins over the screen: a window is never squeezed below it.
    QSize size = wanted.boundedTo(room.size()).expandedTo(minimum);
    QPoint topleft;
    if (at) {
        topleft = *at;
    } else {
        const QRect around = over.isEmpty() ? room : over;
        topleft = QPoint(around.x() + (around.width() - size.width()) / 2,
                         around.y() + (around.height() - size.height()) / 2);
    }
    topleft.setX(std::clamp(topleft.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    topleft.setY(std::clamp(topleft.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return QRect(topleft, size);
}

void settlelayouts(QWidget* window)
{
    // Innermost first: each activation passes the new hints on to the layout around it.
    const QList<QWidget*> inside = window->findChildren<QWidget*>();
    for (auto it = inside.crbegin(); it != inside.crend(); ++it) {
        if ((*it)->layout()) {
            (*it)->layout()->activate();
        }
    }
    if (window->layout()) {
        window->layout()->activate();
    }
}

namespace {

bool fittable(const QWidget* window)
{
    return window && window->isWindow() &&
           !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

QWidget* ownerof(QWidget* window)
{
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    return owner == window ? nullptr : owner;
}

QRect screenroom(QWidget* window)
{
    QWidget* owner = ownerof(window);
    QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

// As wide as the caption needs beside the title bar's icon and buttons, in the bold font of a
// title bar, where the screen has room for it.
QSize withcaption(QSize wanted, const QWidget* window)
{
    return wanted.expandedTo(QSize(captionwidth(window), 0));
}

// What the layout needs at the least.
QSize minimumof(const QWidget* window)
{
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    return minimum.isValid() ? minimum : QSize();
}

}  // namespace

void fitonscreen(QWidget* window, const QRect& avail)
{
    if (!fittable(window) || avail.isEmpty()) {
        return;
    }
    settlelayouts(window);
    QWidget* owner = ownerof(window);
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    QSize wanted = window->size();
    if (!window->testAttribute(Qt::WA_Resized)) {
        wanted = window->sizeHint().expandedTo(window->minimumSize());
    }
    const QPoint placed = window->geometry().topLeft();
    const bool moved = window->testAttribute(Qt::WA_Moved);
    const QRect r = fitrect(withcaption(wanted, window), minimumof(window), avail, over, moved ? &placed : nullptr);
    window->setGeometry(r);  // the window's own area; the frame goes around it
}

void fitonscreen(QWidget* window)
{
    if (window) {
        fitonscreen(window, screenroom(window));
    }
}

void refitonscreen(QWidget* window, const QRect& before)
{
    if (!fittable(window)) {
        return;
    }
    const QRect avail = screenroom(window);
    if (avail.isEmpty()) {
        return;
    }
    settlelayouts(window);
    QSize wanted = window->sizeHint();
    if (window->layout() && window->layout()->hasHeightForWidth()) {
        wanted.setHeight(window->layout()->totalHeightForWidth(wanted.width()));
    }
    // The real frame once the window manager has framed the window, else the reserve.
    const QRect g = window->geometry(), f = window->frameGeometry();
    const QMargins frame = f != g ? QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                                             f.bottom() - g.bottom())
                                  : framereserve;
    window->setGeometry(fitrect(withcaption(wanted, window), minimumof(window), avail,
                                window->isVisible() ? before : QRect(), nullptr, frame));
}

namespace {

// Fits each top-level window at its first show, before the window system maps it.
class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !w->property(fittedproperty).toBool()) {
                w->setProperty(fittedproperty, true);
                fitonscreen(w);
            }
        }
        return false;
    }

private:
    static constexpr const char* fittedproperty = "tallwickfitted";
};

}  // namespace

void fitwindowsonscreen(bool on)
{
    static WindowFitter* fitter = nullptr;
    if (on && !fitter && qApp) {
        fitter = new WindowFitter(qApp);
        qApp->installEventFilter(fitter);
    } else if (!on && fitter) {
        delete fitter;
        fitter = nullptr;
    }
}

}  // namespace tw
