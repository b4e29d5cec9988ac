#include "records/portalparts.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <array>

#include "core/text.h"
#include "core/types.h"
#include "grading/categories.h"
#include "platform/flexgrid.h"
#include "platform/keylocks.h"
#include "platform/msgbox.h"
#include "core/numbers.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"

namespace tw {

void fillstudentgrid(FlexGrid& view, const ClassRec& c, Integer mode, const StudentGridLayout& layout)
{
    FlexGridModel& g = view.grid();
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(ns + 1);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setColWidth(0, layout.col0);
    g.setColWidth(1, layout.col1);
    g.setColWidth(2, 1000);
    g.setTextMatrix(0, 0, QString::fromLatin1(layout.heading0));
    g.setTextMatrix(0, 1, QString::fromLatin1(layout.heading1));
    g.setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 1; i <= ns; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        const QString id = fromclass(rtrim(s.id));
        const QString name = fromclass(std::string(rtrim(s.lastname)) + ", " + std::string(rtrim(s.firstname)));
        const QString numbered = QString::fromStdString(numtext(static_cast<long long>(i))) + QLatin1Char(' ') + name;
        switch (mode) {
        case 73:
            g.setTextMatrix(i, 0, QLatin1Char(' ') + id);
            break;
        case 82:
            g.setTextMatrix(i, 0, QLatin1Char(' ') + id);
            g.setTextMatrix(i, 1, name);
            break;
        case 57:
            g.setTextMatrix(i, 0, numbered);
            break;
        default:
            g.setTextMatrix(i, 0, numbered);
            g.setTextMatrix(i, 1, QLatin1Char(' ') + id);
            break;
        }
    }
    g.setRedraw(true);
    fitcolumns(view);
    fitgridwidth(view);
    if (ns > 0) {
        view.setSelection(1, 2, 1, 2);
    }
}

void fitgridwidth(FlexGrid& g)
{
    int w = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        const int t = g.grid().ColWidth(c);
        w += g.pixels(t < 0 ? g.grid().DefaultColWidth() : t);
    }
    g.setMinimumWidth(w + 30);  // the frame and the vertical scroll bar
}

void filltypebox(QComboBox& box)
{
    std::array<Text, ntypes + 1> captions;
    catlist(captions);
    box.clear();
    for (int t = 1; t <= ntypes; ++t) {
        box.addItem(fromclass(captions[static_cast<std::size_t>(t)]));
    }
    box.setCurrentIndex(-1);
}

Text typecodeof(const QString& caption)
{
    return typecode(toclass(caption.left(2)));
}

namespace {

// "N" becomes "Y", anything else "N".
void turn(QLineEdit& box)
{
    box.setText(box.text() == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N"));
}

}  // namespace

DropKey dropkey(QLineEdit& box, const QKeyEvent& k)
{
    if (typedkey(k)) {
        turn(box);
        return DropKey::turned;
    }
    // Enter, Backspace and the other keys that type nothing never turn it. Tab, Shift+Tab,
    // Escape and Enter do what they do in any box of the window; the rest (Backspace, Delete,
    // the arrows, a modifier alone, a shortcut's chord such as undo) would edit the box.
    switch (k.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DropKey::passes;
    default:
        return DropKey::swallowed;
    }
}

DropKey dropevent(QLineEdit& box, QEvent& e)
{
    switch (e.type()) {
    case QEvent::KeyPress:
        return dropkey(box, static_cast<const QKeyEvent&>(e));
    case QEvent::InputMethod:
        if (!static_cast<const QInputMethodEvent&>(e).commitString().isEmpty()) {
            turn(box);
            return DropKey::turned;
        }
        return DropKey::swallowed;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection as it is let go (X11).
        if (static_cast<const QMouseEvent&>(e).button() != Qt::MiddleButton) {
            return DropKey::passes;
        }
        e.accept();
        return DropKey::swallowed;
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        e.ignore();
        return DropKey::swallowed;
    default:
        return DropKey::passes;
    }
}

void showdropyn(QLineEdit& box, std::string_view flag)
{
    box.setText(trim(flag) == "Y" ? QStringLiteral("Y") : QStringLiteral("N"));
}

namespace {

bool holdsdecimalsign(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), decimalsign);
}

// The box's own check, under its guard. A paste it refuses is gone from the box's history as
// if never made (a paste is a step of its own); a typed or dropped text, which would join the
// typing before it, the window's filter refuses before the box sees it.
class WholeNumber : public QValidator {
public:
    explicit WholeNumber(QLineEdit& box) : QValidator(&box), box_(&box) {}

    State validate(QString& input, int&) const override
    {
        if (!holdsdecimalsign(input)) {
            return Acceptable;
        }
        const_cast<WholeNumber*>(this)->notelater();
        return Invalid;
    }

    // The note once the box is done with the event, once however often the change was weighed;
    // none when the box kept the sign, a text the program set, which storing refuses.
    void notelater()
    {
        if (due_) {
            return;
        }
        due_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                due_ = false;
                if (!holdsdecimalsign(box_->text())) {
                    wholenumbernote();
                }
            },
            Qt::QueuedConnection);
    }

private:
    QLineEdit* box_;
    bool due_ = false;
};

WholeNumber* wholenumberof(const QLineEdit& box)
{
    for (QObject* o : box.children()) {
        if (auto* w = dynamic_cast<WholeNumber*>(o)) {
            return w;
        }
    }
    return nullptr;
}

// The text typed, composed, dropped or pasted by the middle button that an event would put into
// a box, or nothing.
QString textcoming(const QEvent& e)
{
    switch (e.type()) {
    case QEvent::KeyPress: {
        const auto& k = static_cast<const QKeyEvent&>(e);
        return typedkey(k) ? k.text() : QString();
    }
    case QEvent::InputMethod:
        return static_cast<const QInputMethodEvent&>(e).commitString();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button puts the cursor where it is pressed, and pastes the selection.
        if (static_cast<const QMouseEvent&>(e).button() == Qt::MiddleButton) {
            return QGuiApplication::clipboard()->text(QClipboard::Selection);
        }
        return {};
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        const QMimeData* data = static_cast<const QDropEvent&>(e).mimeData();
        return data ? data->text() : QString();
    }
    default:
        return {};
    }
}

}  // namespace

void wholenumberbox(QLineEdit& box)
{
    box.setValidator(new WholeNumber(box));
}

bool wholenumberevent(QLineEdit& box, QEvent& e)
{
    if (!holdsdecimalsign(textcoming(e))) {
        return false;
    }
    const QEvent::Type t = e.type();
    if (t == QEvent::DragEnter || t == QEvent::DragMove) {
        static_cast<QDropEvent&>(e).acceptProposedAction();  // so that the drop comes, and its note
        return true;
    }
    if (t == QEvent::MouseButtonPress) {
        return true;  // the cursor stays: the paste of its release is refused
    }
    if (t == QEvent::Drop) {
        auto& drop = static_cast<QDropEvent&>(e);
        drop.setDropAction(Qt::IgnoreAction);  // the text stays with its source
        drop.ignore();
    } else {
        e.accept();
    }
    if (t == QEvent::InputMethod) {
        // The composition goes on; its text is refused as a typed key is.
        auto& im = static_cast<QInputMethodEvent&>(e);
        im.setCommitString(QString(), im.replacementStart(), im.replacementLength());
    }
    if (WholeNumber* w = wholenumberof(box)) {
        w->notelater();
    }
    return t != QEvent::InputMethod;
}

void wholenumbernote()
{
    MsgBox(QString::fromLatin1(msgmaxwhole), mb::OKOnly, QStringLiteral("Note to the teacher."));
}

void selectonentry(QLineEdit& box, const QEvent& e)
{
    if (e.type() != QEvent::FocusIn) {
        return;
    }
    if (awayandback(static_cast<const QFocusEvent&>(e).reason())) {
        return;
    }
    QLineEdit* edit = &box;
    QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
}

void proposelowpass(const QLineEdit& mvalue, QLineEdit& lowpass)
{
    lowpass.setText(fromclass(shownnumber(proposedlowpass(toclass(mvalue.text())))));
}

}  // namespace tw
