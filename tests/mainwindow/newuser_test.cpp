// What a new user meets first: where class windows open, the frame's place between runs, the
// status bar clock, F1, an empty class's grid, the toolbar's pictures and window icons, and
// several class files on the command line.
#include <QFileDialog>
#include <QImage>
#include <QTimer>
#include <QToolButton>

#include "mainwindow/gradegrid.h"
#include "platform/clock.h"
#include "platform/icons.h"
#include "platform/locale.h"
#include "windowtest.h"
#include "support/localeguard.h"

namespace {

using namespace tw;
using twtest::WindowTest;

// Renders an icon to a 32x32 image in ARGB32, so two icons can be compared pixel by pixel in one
// common format; QIcon itself has no equality operator.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// For a large and a small frame: opens maxopen classes, then checks that each sub-window and its
// status bar lie fully in the MDI viewport, and that no two consecutive windows share a top-left
// corner.
TEST_F(WindowTest, ClassWindowsOpenInsideTheFrameSizedToFit)
{
    struct Case {
        const char* name;
        QSize frame;
    };
    const Case cases[] = {{"roomy frame", QSize(1200, 900)}, {"small frame", QSize(520, 380)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs a new frame, because the end of the loop closes and destroys the one
        // before.
        start();
        frame->resize(k.frame);
        // Lets the resize reach the MDI area before its viewport rectangle is read; otherwise area
        // could still hold the old size.
        QApplication::processEvents();
        const QRect area = frame->mdiarea()->viewport()->rect();
        for (int i = 1; i <= maxopen; ++i) {
            // The names C1.TLK, C2.TLK, ... give distinct files, so no class is refused as already
            // open.
            Form1* w = openfile(writeclass("C" + std::to_string(i) + ".TLK", twtest::smallclass()));
            ASSERT_TRUE(w);
            QApplication::processEvents();
        }
        for (int s = 0; s < maxopen; ++s) {
            SCOPED_TRACE(s + 1);
            // classwin is zero-based, so classwin[s] is the window of slot s + 1, which is the
            // number the trace prints.
            QMdiSubWindow* sub = classwin[s]->subwindow();
            // The whole window, title bar and close button included, is in view.
            EXPECT_TRUE(area.contains(sub->geometry())) << sub->geometry().x() << ","
                                                        << sub->geometry().y() << " "
                                                        << sub->width() << "x" << sub->height();
            // And its status bar is inside the window.
            const QRect status(classwin[s]->StatusBar1->mapTo(sub, QPoint(0, 0)),
                               classwin[s]->StatusBar1->size());
            // The status bar's origin was mapped into sub-window coordinates so that it can be
            // compared with sub->rect(), which starts at 0,0.
            EXPECT_TRUE(sub->rect().contains(status));
            if (s > 0) {
                EXPECT_NE(sub->pos(), classwin[s - 1]->subwindow()->pos());  // not stacked exactly
            }
        }
        // Scripts a No answer for any message box shown while the frame closes with classes open.
        boxes.answer(mb::No);
        frame->close();
        frame.reset();
    }
}

// Geometry set in one run must come back in the next start(); then the maximised flag must survive
// a run too, and showNormal must return to the saved normal size.
TEST_F(WindowTest, FrameRemembersItsPlaceSizeAndMaximisedState)
{
    start();
    // geometry() excludes the window frame, so the same top-left and size are expected after the
    // restart.
    frame->setGeometry(60, 50, 900, 640);
    QApplication::processEvents();
    frame->close();
    frame.reset();
    start();
    EXPECT_EQ(frame->size(), QSize(900, 640));
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(60, 50));
    EXPECT_FALSE(frame->isMaximized());
    frame->showMaximized();
    QApplication::processEvents();
    frame->close();
    frame.reset();
    start();
    EXPECT_TRUE(frame->isMaximized());
    // Unmaximised, it goes back to the size it had before.
    frame->showNormal();
    QApplication::processEvents();
    // 900x640 here shows that the normal size was kept through the run that closed maximised.
    EXPECT_EQ(frame->size(), QSize(900, 640));
}

TEST_F(WindowTest, StatusBarClockFollowsTimeAndDate)
{
    // Pins the locale to US English so that the 12-hour "11:58 PM" text is predictable; the guard
    // restores the locale when the test ends.
    twtest::LocaleGuard keep(QLocale(QLocale::English, QLocale::UnitedStates));
    // The scripted time 23:58:30 is 30 seconds before the minute turns, which gives the 29000 to
    // 31000 ms window checked below.
    ScriptedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 58, 30)));
    start();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    auto* time = w->findChild<QLabel*>("Panel4");
    auto* date = w->findChild<QLabel*>("Panel5");
    ASSERT_TRUE(time && date);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(time->text(), "11:58 PM");
    EXPECT_EQ(date->text(), us.toString(QDate(2026, 12, 31), shortdateformat()));
    // The clock wakes up just after the minute turns.
    QTimer* timer = w->clock();
    ASSERT_TRUE(timer && timer->isActive());
    // 23:58:30 to 23:59:00 is 30000 ms; the upper bound allows the wake-up to land up to a second
    // after the turn.
    EXPECT_GT(timer->remainingTime(), 29000);
    EXPECT_LE(timer->remainingTime(), 31000);
    // A minute passes (the timer fires) and then the year turns.
    clock.now = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0, 300));
    // Emitting timeout directly runs the handler at once instead of waiting for the timer;
    // clock.now is set first so the handler reads the new time.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_EQ(time->text(), "11:59 PM");
    EXPECT_TRUE(timer->isActive());
    // At 23:59:00.300 the next minute is 59.7 s away, so the rescheduled timer is at most 60000
    // ms.
    EXPECT_LE(timer->remainingTime(), 60000);
    // Crosses midnight into a new year, so the time label and the date label must both change on
    // one tick.
    clock.now = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 250));
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_EQ(time->text(), "12:00 AM");
    EXPECT_EQ(date->text(), us.toString(QDate(2027, 1, 1), shortdateformat()));
    // A format with seconds (the C locale's) shows the minute only.
    twtest::LocaleGuard keep2(QLocale::c());
    clock.now = QDateTime(QDate(2027, 1, 1), QTime(0, 1, 0, 250));
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    // "00:01" is the C locale's 24-hour time with its seconds part dropped.
    EXPECT_EQ(time->text(), "00:01");
}

TEST_F(WindowTest, F1DoesWhatHelpContentsDoesForTheWindowInFront)
{
    const QString nohelp = "Tallwick has no help file, so there is no help to show.";
    start();
    frame->activateWindow();
    // Key clicks go to the active window, so the frame must be active before F1 is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_F1);
    EXPECT_EQ(texts(), std::vector<QString>{nohelp});
    // With a class window in front, its own Help > Contents (and only that one).
    boxes.shown.clear();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    // Confirms that the frame shows w's menus before F1 is pressed, so F1 is tested against the
    // class window's own Help > Contents.
    ASSERT_EQ(frame->shownmenus(), w->menus());
    QTest::keyClick(w->Grid1, Qt::Key_F1);
    EXPECT_EQ(texts(), std::vector<QString>{nohelp});
    // With a help file installed, F1 opens it.
    twtest::spit(prog.file("tallwkrq.chm"), "help");
    boxes.shown.clear();
    QTest::keyClick(w->Grid1, Qt::Key_F1);
    EXPECT_TRUE(boxes.shown.empty());
    // help records each file that was asked to open; exactly one open, and no message box.
    ASSERT_EQ(help.opened.size(), 1u);
    EXPECT_EQ(help.opened[0].file.toStdString(), prog.file("tallwkrq.chm"));
}

TEST_F(WindowTest, EmptyClassShowsTheHeadings)
{
    start();
    Form1* w = openfile(writeclass("Empty.TLK", twtest::makeclass(0, 0, 0, 0, 0)));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    // 28 rows and 11 columns: the name and ID columns plus nine grade columns, 2 through 10, as
    // the loop below checks.
    EXPECT_EQ(w->Grid1->Rows(), 28);
    EXPECT_EQ(w->Grid1->Cols(), 11);
    EXPECT_EQ(w->Grid1->TextMatrix(0, 0), "     NAME");
    EXPECT_EQ(w->Grid1->TextMatrix(0, 1), "       ID");
    for (int c = 2; c < 11; ++c) {
        EXPECT_EQ(w->Grid1->TextMatrix(0, c), QString::fromLatin1(gradeheading)) << c;
    }
    // Row 2 is where the first student's name appears, so an empty class leaves it blank.
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), "");
    EXPECT_TRUE(w->Grid1->isVisible());
}

TEST_F(WindowTest, ToolbarButtonsHavePicturesAndWindowsTheProgramsIcon)
{
    start();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Toolbar2->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Each pair is a button key and its expected tooltip; the double spaces and the trailing space
    // in some tooltips are compared exactly.
    const char* tips[][2] = {{"New", "Create a New Class"},      {"Open", "Open an Existing File"},
                             {"Save", "Save a Modified File"},   {"Student", "Add a New Student"},
                             {"Roster", "Edit Student Information"}, {"Grades", "Enter Grades"},
                             {"Cgrades", "Edit Grades"},         {"Attendance", "Enter  Attendance"},
                             {"Eatt", "Edit  Attendance"},       {"View", "View Student Records"},
                             {"Print", "Print Records"},         {"Average", "Make Up Grades"},
                             {"Graph", "Statistics "},           {"Exit", "Exit the Program"},
                             {"Help", "Tallwick Help"}};
    for (const auto& t : tips) {
        SCOPED_TRACE(t[0]);
        QAction* a = w->button(QString::fromLatin1(t[0]));
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->icon().isNull());
        // An icon can be non-null and still render nothing, so a 24x24 pixmap is requested to show
        // that a picture exists at toolbar size.
        EXPECT_FALSE(a->icon().pixmap(24, 24).isNull());
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(t[1]));
    }
    // The pictures come from the installed icon theme (adwaita-icon-theme).
    EXPECT_EQ(w->button("Open")->icon().name(), "document-open");
    // QIcon::name() is set only for icons taken from a theme, so these two checks tell theme icons
    // apart from icons loaded from files.
    EXPECT_EQ(w->button("Print")->icon().name(), "document-print");
    // Every window carries the program's icon, not the toolkit's logo.
    const QImage own = picture(programicon());
    EXPECT_EQ(picture(frame->windowIcon()), own);
    EXPECT_EQ(picture(w->windowIcon()), own);
    EXPECT_EQ(picture(w->subwindow()->windowIcon()), own);
}

TEST_F(WindowTest, EachCommandLineArgumentIsOneClassFile)
{
    // The blank tests that a path containing a space stays a single argument.
    std::string a = writeclass("Algebra 1.TLK", twtest::smallclass());  // a blank in the name
    std::string b = writeclass("Biology.TLK", twtest::smallclass());
    // Builds the frame directly with the argument list instead of calling start(), so that two
    // files can be passed.
    frame = std::make_unique<MDIForm1>(
        QStringList{QString::fromStdString(a), QString::fromStdString(b)});
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    // Slots are numbered from 1, in the order of the arguments.
    EXPECT_EQ(classes[1].filepath, a);
    EXPECT_EQ(classes[2].filepath, b);
    EXPECT_EQ(inuse(), 2);
    // The recent list is newest first: b, opened last, is at index 0.
    EXPECT_EQ(recentfiles[0], b);
    EXPECT_EQ(recentfiles[1], a);
    EXPECT_TRUE(frame->cmdfile.isEmpty());
}

TEST_F(WindowTest, CommandLineBeyondTheFiveClassLimitIsRefusedOnce)
{
    QStringList files;
    for (int i = 1; i <= 7; ++i) {
        files << QString::fromStdString(writeclass("C" + std::to_string(i) + ".TLK", twtest::smallclass()));
    }
    frame = std::make_unique<MDIForm1>(files);
    frame->show();
    QApplication::processEvents();
    // Seven files give five open classes, in slots 1 to 5, taken from the first five arguments.
    EXPECT_EQ(inuse(), 5);
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(classes[s].filepath, files[s - 1].toStdString());
    }
    // Two files are refused but only one message is shown.
    EXPECT_EQ(texts(), std::vector<QString>{"You may only have 5 class(es) open at a time."});
}

}  // namespace
