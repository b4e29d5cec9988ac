#include "platform/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <utility>

#include "platform/titlebar.h"

namespace tw {

namespace {
ScriptedMsgBox* scripted = nullptr;
std::function<void(const QString&)> unansweredhook;

// The answer that ends the flow of a box nobody answers.
int endinganswer(int buttons)
{
    if (buttons == mb::OKOnly) {
        return mb::OK;
    }
    return (buttons == mb::OKCancel || buttons == mb::YesNoCancel) ? mb::Cancel : mb::No;
}

// The box wraps its text at word boundaries only, on lines of no less than half the screen (at
// most 500 pixels) less its icon; a longer word ran past the box's edge and was cut. A word wider
// than `width` may break after any character instead (a zero-width space marks each place).
QString breaklongwords(const QString& text, const QFontMetrics& fm, int width)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace()) {
            ++end;
        }
        const QStringView word = QStringView(text).mid(i, end - i);
        if (fm.horizontalAdvance(word.toString()) <= width) {
            out += word;
        } else {
            for (qsizetype k = 0; k < word.size(); ++k) {
                out += word[k];
                // Never inside a surrogate pair, nor before an accent that goes with its letter.
                if (k + 1 < word.size() && !word[k].isHighSurrogate() && !word[k + 1].isMark()) {
                    out += QChar(0x200B);
                }
            }
        }
        i = end;
    }
    return out;
}

// Sets the box over the middle of the window the teacher works in (or of the screen), wholly on
// the screen. It does so once the box shows, for only then does the box take the size its text
// needs, and where it goes depends on that size.
class PlaceOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show) {
            return false;
        }
        auto* box = static_cast<QMessageBox*>(o);
        box->removeEventFilter(this);
        box->setText(box->text());  // sizes the box for its text, now that it shows
        const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const QWidget* over = QApplication::activeWindow();
        const QPoint middle = over && over != box ? over->frameGeometry().center() : room.center();
        QRect at(QPoint(0, 0), box->frameGeometry().size());
        at.moveCenter(middle);
        if (room.isValid()) {
            at.moveLeft(std::clamp(at.left(), room.left(), std::max(room.left(), room.right() - at.width() + 1)));
            at.moveTop(std::clamp(at.top(), room.top(), std::max(room.top(), room.bottom() - at.height() + 1)));
        }
        box->move(at.topLeft());
        return false;
    }
};

}  // namespace

std::function<void(const QString& what)> setunanswered(std::function<void(const QString& what)> hook)
{
    return std::exchange(unansweredhook, std::move(hook));
}

bool unanswered(const QString& what)
{
    if (!unansweredhook) {
        return false;
    }
    unansweredhook(what);
    return true;
}

ScriptedMsgBox::ScriptedMsgBox() : previous_(scripted) { scripted = this; }
ScriptedMsgBox::~ScriptedMsgBox() { scripted = previous_; }

std::unique_ptr<QMessageBox> msgboxwindow(const QString& text, int flags, const QString& title)
{
    auto box = std::make_unique<QMessageBox>();
    const int buttons = flags & 7;
    box->setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (flags & 0x70) {
    case mb::Critical: box->setIcon(QMessageBox::Critical); break;
    case mb::Question: box->setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case mb::Information: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (buttons) {
    case mb::OKCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case mb::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case mb::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box->setStandardButtons(QMessageBox::Ok); break;
    }
    if ((flags & mb::DefaultButton2) && buttons != mb::OKOnly) {
        box->setDefaultButton(buttons == mb::OKCancel ? QMessageBox::Cancel : QMessageBox::No);
    }
    const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    const int screenwidth = screen ? screen->availableGeometry().width() : 800;
    // Texts name files and quote servers: "<b>" in a file name is part of the name, never markup.
    box->setTextFormat(Qt::PlainText);
    // A quarter of the screen (400 pixels at most) fits on any line the box gives its text.
    box->setText(breaklongwords(text, box->fontMetrics(), std::min(screenwidth / 4, 400)));
    // The box sizes itself when shown, from its layout: a row of its own as wide as the title
    // bar needs keeps the title whole (a short text gave a box narrower than its title).
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        auto* room = new QSpacerItem(captionwidth(box.get()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
    }
    box->installEventFilter(new PlaceOnShow(box.get()));
    return box;
}

int MsgBox(const QString& text, int flags, const QString& title)
{
    int buttons = flags & 7;
    if (scripted) {
        scripted->shown.push_back({text, flags, title});
        if (scripted->asking) {
            const ShownBox box = scripted->shown.back();  // the hook may show boxes of its own
            scripted->asking(box);
        }
        if (!scripted->answers.empty()) {
            int a = scripted->answers.front();
            scripted->answers.pop_front();
            return a;
        }
    }
    // A scripted test reads its notes from what was shown; a question steers the flow, so its
    // answer is the test's to give.
    if (scripted && buttons == mb::OKOnly) {
        return mb::OK;
    }
    if (scripted || unansweredhook) {
        const QString kind = buttons == mb::OKOnly ? QStringLiteral("A note") : QStringLiteral("A question");
        unanswered(QStringLiteral("%1 nobody answered, titled \"%2\": \"%3\"").arg(kind, title, text));
        return endinganswer(buttons);
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return buttons == mb::OKOnly ? mb::OK : mb::Cancel;  // no window system: nobody to ask
    }
    std::unique_ptr<QMessageBox> box = msgboxwindow(text, flags, title);
    switch (box->exec()) {
    case QMessageBox::Yes: return mb::Yes;
    case QMessageBox::No: return mb::No;
    case QMessageBox::Cancel: return mb::Cancel;
    default: return mb::OK;
    }
}

void fileerrorbox(const QString& description, int flags)
{
    MsgBox(QStringLiteral("File Error: ") + description, flags, QString::fromLatin1(noteteacher));
}

}  // namespace tw
