#include "records/portalparts.h"

#include <QInputMethodEvent>
#include <array>

#include "core/text.h"
#include "core/types.h"
#include "grading/categories.h"
#include "platform/flexgrid.h"
#include "platform/keylocks.h"
#include "platform/msgbox.h"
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
    Text t = toclass(caption.left(2));
    t.resize(2, ' ');
    return t;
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

bool wholenumberkey(QLineEdit& box, const QKeyEvent& k)
{
    if (k.key() != Qt::Key_Period || (k.modifiers() & Qt::KeypadModifier)) {
        return false;
    }
    MsgBox(QStringLiteral("Maximum Score must be a whole number"), mb::OKOnly,
           QStringLiteral("Note to the teacher."));
    box.selectAll();
    return true;
}

void proposelowpass(const QLineEdit& mvalue, QLineEdit& lowpass)
{
    lowpass.setText(QString::fromStdString(proposedlowpass(toclass(mvalue.text()))));
}

}  // namespace tw
