// The message box as the teacher sees it: its title whole in a title bar as wide as the box, and
// all of its text on the box, a word longer than a line included. Checked on the test's own
// screen and, in a run of this program of its own, on screens 1024 and 1280 pixels wide.
//
// The title bar is the one Qt's style draws (an MDI window's, in the title-bar font), with the
// window icon and three buttons a window manager gives a box; a window manager draws its own in
// its own font, which no headless test sees. What this proves: the box leaves its title that
// much room, so a box too narrow for its title fails here.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printersetup.h"
#include "support/ownrun.h"

namespace {

using namespace tw;

// A server's refusal with no blank in it, cut to the 300 characters kept and marked "...".
QString refusal()
{
    QString reply = "550-";
    for (int i = 0; reply.size() < 300; ++i) {
        reply += QChar(u'a' + i % 26);
    }
    return "The mail server refused the message: " + reply + "...";
}

// What a title bar `width` pixels wide shows of `title`, drawn by the window's style: the pixels
// that its text changes, cropped to them (a null image when it draws no text).
QImage titleshown(const QWidget* window, int width, const QString& title)
{
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.fontMetrics = QFontMetrics(font);
    bar.state |= QStyle::State_Active;
    bar.titleBarState = Qt::WindowActive;
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, width, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    auto draw = [&](const QString& text) {
        bar.text = text;
        QImage image(bar.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        window->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, window);
        return image;
    };
    const QImage with = draw(title), without = draw(QString());
    QImage ink(with.size(), QImage::Format_Grayscale8);
    ink.fill(0);
    QRect inked;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ink.setPixel(x, y, qRgb(255, 255, 255));
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    return inked.isEmpty() ? QImage() : ink.copy(inked);
}

// What keeps the teacher from reading the box: its title cut, its text past the label's edge,
// the label outside the box, or a text other than the one given.
std::vector<std::string> boxproblems(const QString& text, int flags, const QString& title)
{
    std::vector<std::string> out;
    std::unique_ptr<QMessageBox> box = msgboxwindow(text, flags, title);
    box->show();
    QApplication::processEvents();
    // The title as the box's title bar shows it, and as a bar with room to spare shows it.
    const QImage bar = titleshown(box.get(), box->width(), box->windowTitle());
    const QImage whole = titleshown(box.get(), box->width() + 2000, box->windowTitle());
    if (whole.isNull()) {
        out.push_back("the title bar draws no title");
    } else if (bar != whole) {
        out.push_back("the box (" + std::to_string(box->width()) + " px) cuts its title: the bar shows " +
                      std::to_string(bar.width()) + " of its " + std::to_string(whole.width()) + " px");
    }
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (!label) {
        out.push_back("no text label");
        return out;
    }
    QString shown = label->text();
    shown.remove(QChar(0x200B));
    if (shown != text) {
        out.push_back("the box shows \"" + shown.toStdString() + "\"");
    }
    if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text())) {
        out.push_back("the box reads its text as markup");
    }
    if (!box->rect().contains(QRect(label->mapTo(box.get(), QPoint(0, 0)), label->size()))) {
        out.push_back("the label lies outside the box");
    }
    // The text laid out as the label lays it out, on the room the label has.
    const QRect room = label->contentsRect();
    const QRect laid = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                         label->text());
    if (laid.width() > room.width() || laid.height() > room.height()) {
        out.push_back("the text needs " + std::to_string(laid.width()) + "x" + std::to_string(laid.height()) +
                      " on a label of " + std::to_string(room.width()) + "x" + std::to_string(room.height()));
    }
    return out;
}

// On the screen this program has (the test's default, or the one its parent gave it).
TEST(MsgBoxWindow, TitleWholeAndAllTheTextShows)
{
    if (const char* want = getenv("TALLWICK_TEST_SCREENWIDTH")) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().width(), std::atoi(want));
    }
    struct Case {
        const char* what;
        QString text;
        int flags;
        QString title;
        bool untouched;  // shown exactly as given: no word needed breaking
    };
    const QString sentence = "The class has been changed since it was last saved. Save the changes before "
                             "closing it, or they will be lost when the program ends.";
    const Case cases[] = {
        {"short text, longer title", "File Error", mb::OKOnly | mb::Exclamation, noteteacher, true},
        {"a word, a long title", "Saved.", mb::OKOnly, "The class and its backup copy were both written", true},
        {"refusal without blanks", refusal(), mb::OKOnly | mb::Critical, noteteacher, false},
        {"no icon, a path too long for a line", "Cannot write " + QString(120, u'x') + ".TLK", mb::YesNo,
         "Save File", false},
        {"words wrap at blanks", sentence, mb::YesNoCancel | mb::Question, "Save File", true},
        {"untitled", "Done.", mb::OKOnly, QString(), true},
        {"a file name that looks like markup", "<b>Économie</b> & <Co>.TLK has changed. Save it?",
         mb::YesNo | mb::Question, "Save File", true},
        {"an entity in a file name", "Cannot open &lt;Co&gt;.TLK", mb::OKOnly | mb::Exclamation, noteteacher, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems = boxproblems(c.text, c.flags, c.title);
        std::string all;
        for (const std::string& p : problems) {
            all += "\n  " + p;
        }
        EXPECT_TRUE(problems.empty()) << all;
        std::unique_ptr<QMessageBox> box = msgboxwindow(c.text, c.flags, c.title);
        EXPECT_EQ(box->text() == c.text, c.untouched);
    }
}

// The same on the screens a teacher's computer has, each in a run of its own: the box's limits
// follow the screen it opens on.
TEST(MsgBoxWindow, OnScreens1024And1280Wide)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(width);
        const QString config = dir.filePath(QString("screen%1.json").arg(width));
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,)"
                        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("TALLWICK_TEST_SCREENWIDTH", QString::number(width));
        EXPECT_TRUE(twtest::passesinitsownrun(QStringLiteral("MsgBoxWindow.TitleWholeAndAllTheTextShows"), env));
    }
}

// A long note opens over the middle of the window the teacher works in, wholly on the screen:
// placed by the size it had before it knew its text, it opened at the screen's far left.
TEST(MsgBoxWindow, ANoteOpensOverTheWindowItSpeaksOf)
{
    const QString note = "The characters \"\u0395\", \"\u03bb\", \"\u03b7\" and others cannot be kept in a class file and "
                         "were left out. A class file holds the letters and signs of the Western European languages "
                         "only.\n\nThis box holds at most 30 characters. 69,975 characters were left out.";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* where;
        QRect window;
    } cases[] = {
        {"in the middle", QRect(screen.center() - QPoint(260, 200), QSize(520, 400))},
        {"at the left", QRect(screen.topLeft() + QPoint(10, 40), QSize(300, 200))},
        {"at the right", QRect(screen.topRight() + QPoint(-310, 40), QSize(300, 200))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QWidget window;
        window.setGeometry(c.window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        std::unique_ptr<QMessageBox> box = msgboxwindow(note, mb::OKOnly | mb::Exclamation, noteteacher);
        box->show();
        QApplication::processEvents();
        const QRect at = box->frameGeometry();
        EXPECT_TRUE(screen.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        const int wanted = std::clamp(window.frameGeometry().center().x(), screen.left() + at.width() / 2,
                                      screen.right() - at.width() / 2);
        EXPECT_NEAR(at.center().x(), wanted, 2);
        EXPECT_NEAR(at.center().y(), window.frameGeometry().center().y(), at.height() / 4);
    }
}

// ---- what nobody answers --------------------------------------------------------------------

// The failures `run` adds to the running test, kept from it.
std::vector<std::string> failuresof(const std::function<void()>& run)
{
    testing::TestPartResultArray caught;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &caught);
        run();
    }
    std::vector<std::string> out;
    for (int i = 0; i < caught.size(); ++i) {
        const testing::TestPartResult& r = caught.GetTestPartResult(i);
        out.push_back(std::string(r.nonfatally_failed() ? "" : "(not a plain failure) ") + r.message());
    }
    return out;
}

// A note with no responder installed, or a question its responder holds no answer for, fails the
// test at once with its words and title, and is answered the way that ends the flow: a real box
// waited until CTest gave up. A responder's note with only OK needs no answer: the test reads it.
TEST(Unanswered, ANoteFailsTheTestWithItsWordsAndEndsTheFlow)
{
    const struct {
        int flags;
        int answer;
        const char* kind;
    } cases[] = {
        {mb::OKOnly | mb::Exclamation, mb::OK, "A note"},
        {mb::OKCancel, mb::Cancel, "A question"},
        {mb::YesNo | mb::Question, mb::No, "A question"},
        {mb::YesNoCancel | mb::Question, mb::Cancel, "A question"},
    };
    for (bool responder : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(responder ? "empty queue, " : "no responder, ") + std::to_string(c.flags));
            std::optional<ScriptedMsgBox> boxes;
            if (responder) {
                boxes.emplace();
            }
            int answer = 0;
            const std::vector<std::string> failed =
                failuresof([&] { answer = MsgBox("There is no such date.", c.flags, "Start Date"); });
            EXPECT_EQ(answer, c.answer);
            if (responder) {
                ASSERT_EQ(boxes->shown.size(), 1u);  // recorded, for the test to see
                EXPECT_EQ(boxes->shown[0].text, "There is no such date.");
            }
            if (responder && c.flags == (mb::OKOnly | mb::Exclamation)) {
                EXPECT_TRUE(failed.empty()) << failed[0];
                continue;
            }
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0].find("(not a plain failure)"), std::string::npos) << failed[0];
            EXPECT_NE(failed[0].find(std::string(c.kind) + " nobody answered"), std::string::npos) << failed[0];
            EXPECT_NE(failed[0].find("\"There is no such date.\""), std::string::npos) << failed[0];
            EXPECT_NE(failed[0].find("\"Start Date\""), std::string::npos) << failed[0];
        }
    }
}

TEST(Unanswered, AScriptedAnswerFailsNothing)
{
    ScriptedMsgBox boxes;
    boxes.answer(mb::Yes);
    boxes.answer(mb::OK);
    int first = 0;
    int second = 0;
    EXPECT_TRUE(failuresof([&] {
                    first = MsgBox("Save?", mb::YesNoCancel, "T");
                    second = MsgBox("Saved.");
                }).empty());
    EXPECT_EQ(first, mb::Yes);
    EXPECT_EQ(second, mb::OK);
    EXPECT_TRUE(boxes.answers.empty());
}

// The platform's dialogs and modal windows nobody answers: each fails the test, naming itself,
// and is cancelled (a font chooser keeps the font it was given).
TEST(Unanswered, ADialogOrAWindowNobodyAnswersFailsTheTestAndIsCancelled)
{
    FileDialogRequest req;
    req.title = "Save Class As";
    req.filename = "Algebra.TLK";
    const PrinterSettings printer{.devicename = "Office Laser"};
    QDialog window;
    window.setObjectName("frmwaiting");
    window.setWindowTitle("Waiting Portal");
    const struct {
        const char* what;
        std::function<bool()> ends;  // true when answered as cancelled
        const char* words;
        const char* scripted;  // the case again with its script installed, queue empty
    } cases[] = {
        {"open", [&] { return !ShowOpen(req); }, "\"Save Class As\"", "dialogs"},
        {"save", [&] { return !ShowSave(req); }, "\"Save Class As\"", "dialogs"},
        {"font", [] { return ShowFont({"Arial", 11}).name == "Arial"; }, "\"Arial\" 11", "dialogs"},
        {"printer set-up", [&] { return !ShowPrinterSetup(printer); }, "\"Office Laser\"", "printer"},
        {"printer font", [] { return ShowPrinterFont({"Courier New", 12}, 8, 14).name == "Courier New"; },
         "\"Courier New\" 12", "printer"},
        {"modal window", [&] { return showmodal(window) == QDialog::Rejected && !window.isVisible(); },
         "frmwaiting, titled \"Waiting Portal\"", nullptr},
    };
    for (const auto& c : cases) {
        for (bool script : {false, true}) {
            if (script && !c.scripted) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + (script ? ", empty queue" : ", no script"));
            std::optional<ScriptedDialogs> dialogs;
            std::optional<ScriptedPrinterSetup> printers;
            if (script) {
                std::string(c.scripted) == "dialogs" ? (void)dialogs.emplace() : (void)printers.emplace();
            }
            bool ended = false;
            const std::vector<std::string> failed = failuresof([&] { ended = c.ends(); });
            EXPECT_TRUE(ended);
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_NE(failed[0].find(c.words), std::string::npos) << failed[0];
            EXPECT_EQ(failed[0].find("(not a plain failure)"), std::string::npos) << failed[0];
        }
    }
}

// In a run of its own, as CTest runs a test: an unscripted note fails the test at once, and its
// words are in what the run prints.
TEST(Unanswered, DISABLED_MeetsANoteItDidNotScript)
{
    MsgBox("The class has changed. Save it?", mb::YesNoCancel | mb::Question, noteteacher);
}

TEST(Unanswered, ATestMeetingANoteItDidNotScriptFailsAtOnceWithItsWords)
{
    const testing::AssertionResult run =
        twtest::passesinitsownrun(QStringLiteral("Unanswered.DISABLED_MeetsANoteItDidNotScript"),
                                  QProcessEnvironment::systemEnvironment(), 30000);
    ASSERT_FALSE(run) << "the test passed";
    const std::string out = run.message();
    EXPECT_EQ(out.find("did not end within"), std::string::npos) << out;
    EXPECT_NE(out.find("\"The class has changed. Save it?\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"Note to the Teacher\""), std::string::npos) << out;
    EXPECT_NE(out.find("[  FAILED  ] Unanswered.DISABLED_MeetsANoteItDidNotScript"), std::string::npos) << out;
}

// The program installs no hook: its notes show as real boxes, answered by the teacher's click.
TEST(Unanswered, WithoutTheTestsHookANoteShowsAsARealBox)
{
    const auto hook = setunanswered({});
    QString seen;
    QTimer click;
    click.setInterval(20);
    QObject::connect(&click, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible()) {
                seen = box->text();
                box->button(QMessageBox::Yes)->click();
                return;
            }
        }
    });
    click.start();
    const int answer = MsgBox("Delete the student?", mb::YesNo | mb::Question, noteteacher);
    click.stop();
    setunanswered(hook);
    EXPECT_EQ(seen, "Delete the student?");
    EXPECT_EQ(answer, mb::Yes);
}

}  // namespace
