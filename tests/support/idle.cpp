#include "support/idle.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <set>
#include <utility>

namespace twtest {

namespace {

void collect(QObject* o, std::set<QObject*>& out)
{
    if (!o || !out.insert(o).second) {
        return;
    }
    for (QObject* c : o->children()) {
        collect(c, out);
    }
}

// Every object of the program a timer can hang on: the application, its windows and widgets,
// and what each holds.
std::set<QObject*> programobjects()
{
    std::set<QObject*> out;
    collect(QCoreApplication::instance(), out);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* w : QApplication::allWidgets()) {
            collect(w, out);
        }
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (QWindow* w : QGuiApplication::allWindows()) {
            collect(w, out);
        }
    }
    return out;
}

QString describe(QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className()) +
           (o->objectName().isEmpty() ? QString() : " " + o->objectName());
}

// Runs the events waiting now; whether there were any.
bool runwaiting()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    return d && d->processEvents(QEventLoop::AllEvents);
}

}  // namespace

::testing::AssertionResult rununtilidle(int soonms, int timeoutms)
{
    QElapsedTimer clock;
    clock.start();
    // The timers waited for once, by object and id: one still there afterwards with time to run
    // repeats (one overdue, a coarse timer a little late, is waited for on).
    std::set<std::pair<QObject*, int>> waited;
    QString busy;
    while (clock.elapsed() < timeoutms) {
        if (runwaiting()) {
            continue;
        }
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        if (!d) {
            return ::testing::AssertionSuccess();
        }
        int soonest = -1;
        QObject* owner = nullptr;
        int id = 0;
        for (QObject* o : programobjects()) {
            for (const QAbstractEventDispatcher::TimerInfo& t : d->registeredTimers(o)) {
                const int left = d->remainingTime(t.timerId);
                if (left > 0 && waited.count({o, t.timerId})) {
                    continue;
                }
                if (left >= 0 && left <= soonms && (soonest < 0 || left < soonest)) {
                    soonest = left;
                    owner = o;
                    id = t.timerId;
                }
            }
        }
        if (!owner) {
            return ::testing::AssertionSuccess();
        }
        waited.insert({owner, id});
        busy = "a timer of " + describe(owner);
        // Until it is due, running what comes meanwhile; its own event is run by the next round.
        // (The alarm is no object of the program's: no round waits for it.)
        QTimer alarm;
        alarm.setSingleShot(true);
        alarm.setTimerType(Qt::PreciseTimer);
        bool rang = false;
        QObject::connect(&alarm, &QTimer::timeout, [&rang] { rang = true; });
        alarm.start(soonest + 1);
        while (!rang && clock.elapsed() < timeoutms) {
            d->processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return ::testing::AssertionFailure() << "the program never fell idle within " << timeoutms << " ms ("
                                         << busy.toStdString() << " last kept it busy)";
}

::testing::AssertionResult waitequal(const std::function<QString()>& value, const QString& expected, int timeoutms)
{
    QString last;
    const bool came = QTest::qWaitFor(
        [&] {
            last = value();
            return last == expected;
        },
        timeoutms);
    if (came) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "after " << timeoutms << " ms: \"" << last.toStdString()
                                         << "\", not \"" << expected.toStdString() << "\"";
}

}  // namespace twtest
