// The message box as the teacher sees it: its title whole in a title bar as wide as the box, and
// all of its text on the box, a word longer than a line included. Checked on the test's own
// screen and, in a run of this program of its own, on screens 1024 and 1280 pixels wide.
//
// The title bar is the one Qt's style draws (an MDI window's, in the title-bar font), with the
// window icon and three buttons a window manager gives a box; a window manager draws its own in
// its own font, which no headless test sees. What this proves: the box leaves its title that
// much room, so a box too narrow for its title fails here.
#include <QApplication>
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
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/msgbox.h"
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

}  // namespace
