#include "mainwindow/fitwindow.h"

#include <QApplication>
#include <QEvent>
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

void fitonscreen(QWidget* window, const QRect& avail)
{
    if (!window || !window->isWindow() || avail.isEmpty() ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        return;
    }
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner == window) {
        owner = nullptr;
    }
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    QSize wanted = window->size();
    if (!window->testAttribute(Qt::WA_Resized)) {
        wanted = window->sizeHint().expandedTo(window->minimumSize());
    }
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QPoint placed = window->geometry().topLeft();
    const bool moved = window->testAttribute(Qt::WA_Moved);
    const QRect r = fitrect(wanted, minimum.isValid() ? minimum : QSize(), avail, over, moved ? &placed : nullptr);
    window->setGeometry(r);  // the window's own area; the frame goes around it
}

void fitonscreen(QWidget* window)
{
    if (!window) {
        return;
    }
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    QScreen* screen = owner && owner != window ? owner->screen() : window->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen) {
        fitonscreen(window, screen->availableGeometry());
    }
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
