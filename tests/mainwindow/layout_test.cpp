// The frame with a class window, and every window of the main window's own, open wholly on a
// 1280x1024 and on a 1024x768 screen with every control, caption and grid column readable; the
// program fits every window onto its screen the first time it is shown.
#include <QGroupBox>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "mainwindow/fitwindow.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/frmtxt.h"
#include "mainwindow/frmwizard.h"
#include "support/layoutcheck.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

TEST(FitWindow, AWindowGoesWhollyOnTheScreenOverItsOwner)
{
    const QRect screen(0, 0, 1024, 768);
    const QRect room = screen.marginsRemoved(framereserve);
    struct Case {
        const char* name;
        QSize wanted, minimum;
        QRect over;
        std::optional<QPoint> at;
        QRect expected;
    };
    const Case cases[] = {
        {"fits: centred over its owner", {400, 300}, {200, 100}, {100, 100, 600, 400}, {}, {200, 150, 400, 300}},
        {"no owner: centred on the screen", {400, 300}, {}, {}, {}, {312, 246, 400, 300}},
        {"too wide and too high: the free area less the frame", {1100, 900}, {600, 400}, {0, 0, 1024, 768},
         {}, room},
        {"owner near the right edge: pushed back in", {500, 300}, {}, {800, 500, 200, 200}, {}, {516, 450, 500, 300}},
        {"placed already: kept where it is", {300, 200}, {}, {}, QPoint(50, 60), {50, 60, 300, 200}},
        {"placed off the screen: brought back", {300, 200}, {}, {}, QPoint(2000, -50), {716, 32, 300, 200}},
        {"a layout larger than the screen is not squeezed", {900, 900}, {900, 800}, {}, {}, {62, 32, 900, 800}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QPoint* at = k.at ? &*k.at : nullptr;
        const QRect r = fitrect(k.wanted, k.minimum, screen, k.over, at);
        EXPECT_EQ(r, k.expected) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
}

TEST_F(WindowTest, EveryWindowIsFittedOntoItsScreenWhenFirstShown)
{
    // A window that asks for more than the screen, shown as the program shows windows.
    fitwindowsonscreen();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget big;
    big.resize(avail.width() + 200, avail.height() + 100);
    big.move(avail.right() - 10, avail.bottom() - 10);
    big.show();
    EXPECT_TRUE(avail.contains(big.geometry().marginsAdded(framereserve)));
    // Once shown, the teacher's own moves and sizes are left alone.
    big.resize(avail.width() + 50, 100);
    big.hide();
    big.show();
    EXPECT_EQ(big.width(), avail.width() + 50);
    // A small window opens wide enough for its caption beside the title bar's buttons.
    QWidget titled;
    titled.setWindowTitle(QStringLiteral("About Tallwick"));
    titled.resize(120, 80);
    titled.show();
    QFont bold = titled.font();
    bold.setBold(true);
    EXPECT_GE(titled.width(), QFontMetrics(bold).horizontalAdvance(titled.windowTitle()) + captionreserve);
    fitwindowsonscreen(false);
    QWidget after;
    after.resize(avail.width() + 200, 100);
    after.show();
    EXPECT_EQ(after.width(), avail.width() + 200);
}

TEST_F(WindowTest, AShownWindowIsFittedAnewToItsNextStage)
{
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // A stage inside a frame inside the window: a change reaches the window's layout only
    // level by level.
    QWidget w;
    auto* frame = new QGroupBox(QStringLiteral("Stage"), &w);
    auto* caption = new QLabel(QStringLiteral("One"), frame);
    auto* more = new QWidget(frame);
    more->setMinimumSize(420, 260);
    more->hide();
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(caption);
    inner->addWidget(more);
    (new QVBoxLayout(&w))->addWidget(frame);
    struct Case {
        const char* name;
        QPoint at;  // where the small first stage stands
        bool centred;
    };
    const Case cases[] = {
        {"mid-screen: centred where it stood", avail.center() - QPoint(60, 40), true},
        {"near the bottom right: pushed back onto the screen", avail.bottomRight() - QPoint(200, 150), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        caption->setText(QStringLiteral("One"));
        more->hide();
        w.show();
        w.setGeometry(QRect(k.at, w.minimumSizeHint()));
        QApplication::processEvents();
        const QRect before = w.geometry();
        caption->setText(QStringLiteral("The second stage, with a caption longer than the first"));
        more->show();  // the window grows here at once, its top left kept
        refitonscreen(&w, before);
        const QRect fitted = w.geometry();
        EXPECT_GE(fitted.width(), 420);
        EXPECT_GE(fitted.height(), 260);
        EXPECT_TRUE(avail.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
        if (k.centred) {
            EXPECT_LE((fitted.center() - before.center()).manhattanLength(), 2);
        }
        // Sized for what it holds now: the event loop changes nothing.
        QApplication::processEvents();
        EXPECT_EQ(w.geometry(), fitted);
        // Back to a small stage: the window shrinks to it.
        const QRect big = w.geometry();
        more->hide();
        refitonscreen(&w, big);
        EXPECT_LT(w.height(), 260);
        w.hide();
    }
}

TEST_F(WindowTest, FrameAndClassWindow)
{
    start();
    ClassRec c = twtest::smallclass();
    c.students[2].lastname = "Brightwater-Castellanos";  // the longest name: 30 characters
    c.students[2].firstname = "Owen Al";
    Form1* w = openfile(writeclass("A.TLK", c));
    ASSERT_TRUE(w);
    for (const QRect& screen : twtest::screens) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        const auto problems = twtest::layoutproblems(frame.get(), screen);
        EXPECT_TRUE(problems.empty()) << twtest::joined(problems);
        // The class window inside it, with its grid, toolbar and status bar.
        const auto inside = twtest::layoutproblems(w->subwindow(), screen);
        EXPECT_TRUE(inside.empty()) << twtest::joined(inside);
    }
}

TEST_F(WindowTest, MainWindowPortals)
{
    start();
    ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
    twtest::expectusable("frmAbout", [] { return new frmAbout; });
    twtest::expectusable("frmclassinfo", [] { return new frmclassinfo; });
    twtest::expectusable("frmpassword", [] { return new frmpassword; });
    twtest::expectusable("frmtxt", [] { return new frmtxt; });
    for (int page = 1; page <= 8; ++page) {
        twtest::expectusable("frmWizard page " + std::to_string(page), [] { return new frmWizard; },
              [page](QWidget* w) {
                  auto* z = static_cast<frmWizard*>(w);
                  while (z->page() < page) {
                      if (z->page() == 4) {
                          QTest::keyClicks(z->Lname, "Baker");
                          QTest::keyClicks(z->fname, "Ann");
                          QTest::keyClicks(z->id, "300");
                      }
                      z->cmdNext->click();
                  }
              });
    }
}

}  // namespace
