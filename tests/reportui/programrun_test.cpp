// The program itself, as the teacher starts it: the built program, run on an X server of the
// test's own with a class file named on its command line, shows its frame and the first start's
// note. What main runs is tried here, where the other tests start a run in the test program.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include "support/tempdir.h"
#include "support/xserver.h"

// Last: its macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>

namespace {

// A window's title as the window system has it (the toolkit's UTF-8 name, else the plain one).
QString title(Display* d, Window w)
{
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1024, False, AnyPropertyType, &type,
                               &format, &items, &after, &data) == Success &&
            data) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(items));
            XFree(data);
            if (!name.isEmpty()) {
                return name;
            }
        }
    }
    return {};
}

// The titles of the windows shown on the display, at any depth below its root.
QStringList showntitles(Display* d)
{
    QStringList out;
    std::vector<Window> todo{DefaultRootWindow(d)};
    while (!todo.empty()) {
        const Window w = todo.back();
        todo.pop_back();
        XWindowAttributes a;
        if (w != DefaultRootWindow(d) && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
            if (const QString t = title(d, w); !t.isEmpty()) {
                out << t;
            }
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            todo.insert(todo.end(), children, children + n);
            if (children) {
                XFree(children);
            }
        }
    }
    return out;
}

}  // namespace

TEST(ProgramRun, TheProgramStartedWithAClassShowsItsFrameAndTheFirstStartsNote)
{
    twtest::XServer server;
    ASSERT_TRUE(server.up());
    twtest::TempDir home;
    const QString folder = QString::fromStdString(home.path());
    const QString cls = QString::fromStdString(home.file("Class.TLK"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TW_FIXTURES "/reports/marks.TLK"), cls));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", folder);
    env.insert("XDG_CONFIG_HOME", folder + "/config");
    env.insert("XDG_DATA_HOME", folder + "/data");
    env.insert("XDG_CACHE_HOME", folder + "/cache");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TW_PROGRAM), {cls});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    Display* d = XOpenDisplay(server.display().toLatin1().constData());
    ASSERT_TRUE(d) << "no display " << server.display().toStdString();
    QStringList titles;
    QElapsedTimer clock;
    clock.start();
    const auto both = [&titles] {
        return titles.contains(QStringLiteral("Tallwick")) && titles.contains(QStringLiteral("Note to the Teacher"));
    };
    while (!both() && clock.elapsed() < 30000 && program.state() == QProcess::Running) {
        QThread::msleep(100);
        titles = showntitles(d);
    }
    XCloseDisplay(d);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(5000);
    EXPECT_TRUE(running) << "the program ended by itself: " << program.readAll().toStdString();
    EXPECT_TRUE(both()) << "shown: " << titles.join(QStringLiteral(", ")).toStdString();
}
