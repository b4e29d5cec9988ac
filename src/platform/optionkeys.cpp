#include "platform/optionkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "platform/appfilter.h"

namespace tw {

namespace {

// A button that is one option of an exclusive group, and can take the keyboard.
bool isoption(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable() || b->focusPolicy() == Qt::NoFocus) {
        return false;
    }
    return b->group() ? b->group()->exclusive() : b->autoExclusive();
}

// The group of an option: its button group, else the parent it shares with the options beside
// it (Qt makes options exclusive among siblings only).
const QObject* groupof(const QAbstractButton* b)
{
    if (b->group()) {
        return b->group();
    }
    return b->parentWidget();
}

// Gives each group of options of the window one Tab stop: the option that has the keyboard, else
// the chosen option when that can take the keyboard, else the first option that can. Qt keeps the
// stop on the chosen option only, and takes it from every option below a parent whose own option
// is chosen.
void onestoppergroup(QWidget* window, const QWidget* focus)
{
    std::vector<QAbstractButton*> options;  // in the order of the focus chain
    const qsizetype most = window->findChildren<QWidget*>().size() + 1;
    QWidget* w = window;
    for (qsizetype n = 0; n < most; ++n) {
        w = w->nextInFocusChain();
        if (!w || w == window) {
            break;
        }
        if (isoption(w) && w->window() == window) {
            options.push_back(static_cast<QAbstractButton*>(w));
        }
    }
    auto canfocus = [window](const QAbstractButton* b) { return b->isEnabled() && b->isVisibleTo(window); };
    std::vector<const QObject*> done;
    for (QAbstractButton* first : options) {
        const QObject* group = groupof(first);
        if (std::find(done.begin(), done.end(), group) != done.end()) {
            continue;
        }
        done.push_back(group);
        // The stop: the keyboard's option, else the chosen one, else the first (ranks 3, 2, 1).
        QAbstractButton* stop = nullptr;
        int rank = 0;
        for (QAbstractButton* b : options) {
            if (groupof(b) != group || !canfocus(b)) {
                continue;
            }
            const int r = b == focus ? 3 : b->isChecked() ? 2 : 1;
            if (r > rank) {
                stop = b;
                rank = r;
            }
        }
        for (QAbstractButton* b : options) {
            if (groupof(b) == group) {
                const Qt::FocusPolicy p = b->focusPolicy();
                b->setFocusPolicy(b == stop ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
            }
        }
    }
}

class OptionKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Qt then moves the keyboard along the focus chain, to each group's one stop.
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && watched->isWidgetType() &&
                watched == QApplication::focusWidget()) {
                onestoppergroup(static_cast<QWidget*>(watched)->window(), static_cast<QWidget*>(watched));
            }
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: return arrow(watched, e);
        default: return false;
        }
    }

private:
    static bool arrow(QObject* watched, QEvent* e)
    {
        auto* from = qobject_cast<QRadioButton*>(watched);
        if (!from) {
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

void arrowschooseoptions() { installapplicationfilter<OptionKeys>(); }

}  // namespace tw
