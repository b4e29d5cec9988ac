// Small pieces shared by the grade-title portals: named controls and the grid layout by display
// mode.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <string_view>

#include "core/records.h"
#include "platform/flexgrid.h"

namespace tw {

template <class W, class... A>
W* named(QWidget* parent, const char* name, A&&... args)
{
    auto* w = new W(std::forward<A>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named<QPushButton>(parent, name, QString::fromLatin1(caption));
}

inline QLabel* label(QWidget* parent, const char* name, const char* caption)
{
    return named<QLabel>(parent, name, QString::fromLatin1(caption));
}

// Pixels of a size in twips on the screen.
inline int twipspx(int twips)
{
    return (twips + 7) / 15;
}

// How a mark grid of students is laid out in one display mode: window and grid widths (0 = the
// window's own), the widths of columns 0 and 1 and their headings.
struct StudentGridLayout {
    int windowwidth = 0;
    int gridwidth = 0;
    int col0 = 0;
    int col1 = 0;
    const char* heading0 = "";
    const char* heading1 = "";
};

// Makes a grid wide enough to show all its columns without scrolling sideways.
void fitgridwidth(FlexGrid& g);

// Fills a student mark grid: one heading row, columns 0 and 1 fixed, the mark column 2 empty
// and left-aligned; names and IDs right-trimmed, in the display mode's form.
void fillstudentgrid(FlexGrid& g, const ClassRec& c, Integer mode, const StudentGridLayout& layout);

// The 26 type captions of the current class (catlist), entry t - 1 = type t.
void filltypebox(QComboBox& box);

// The first two characters of a caption (its type code), padded to two.
Text typecodeof(const QString& caption);

// What a key pressed in "May be dropped (Y/N)" does: the box takes no typing.
enum class DropKey {
    passes,     // Tab, Shift+Tab, Escape and Enter go on as in any box
    swallowed,  // another key that types nothing (Backspace, Delete, an arrow, a modifier alone,
                // a shortcut's chord)
    turned      // a key that types a character: "N" became "Y", anything else "N"
};
DropKey dropkey(QLineEdit& box, const QKeyEvent& k);
// Any event on the box: its keys as dropkey says; a character an input method composes turns it
// as a typed key does (its preview shows nothing); its menu (paste, delete, undo), a text dragged
// onto it and the middle button's paste of the selection are refused, so it only ever holds Y or
// N.
DropKey dropevent(QLineEdit& box, QEvent& e);
// Shows a stored or pasted drop flag: "Y" when it is Y once trimmed (as the averages read it),
// else "N".
void showdropyn(QLineEdit& box, std::string_view flag);

// The maximum score is a whole number. However a decimal sign comes at the box (typed on either
// keyboard, composed, pasted by key, menu or the middle button, dragged), it is refused: the box
// keeps its text, its cursor and its history as if it had never come, and once the event is done
// the note says why. Call before the box is guarded: the guard keeps this check as the box's own.
void wholenumberbox(QLineEdit& box);
// For the window's filter on that box, put on after the guard's, so that it sees the events first:
// refuses a decimal sign typed, composed, dragged or pasted by the middle button before the box
// or its guard act on it, so that the cursor stays and a dragged text stays with its source. True
// when the event is done with.
bool wholenumberevent(QLineEdit& box, QEvent& e);
// "Maximum Score must be a whole number", as the box and the checks at storing say it.
void wholenumbernote();

// A score box selects its whole text when the keyboard comes into it; coming back from a note,
// a menu or another window leaves its text and cursor as they were.
void selectonentry(QLineEdit& box, const QEvent& e);

// Proposes the lowest passing score for the maximum score typed: 65 percent of it.
void proposelowpass(const QLineEdit& mvalue, QLineEdit& lowpass);

}  // namespace tw
