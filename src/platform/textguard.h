// The guard of the boxes in which a teacher types a text that the class file keeps. The file
// stores windows-1252 text, each text at most 65,535 bytes (a fixed-length field its own
// length): a guarded box never takes a character the code page lacks, nor more than its field
// holds, and tells the teacher what it left out, so that nothing changes silently on the way
// to the file.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace tw {

// The most bytes a counted text of the class file holds.
inline constexpr qsizetype storedmax = 65535;

// What a box left out of a typed or pasted text.
struct LeftOut {
    QString letters;    // the characters windows-1252 lacks, each once, in the order met
    qsizetype cut = 0;  // characters cut for want of room
    bool any() const { return !letters.isEmpty() || cut > 0; }
    void add(const LeftOut& more);
};

// Makes `text` fit a stored field: drops the characters windows-1252 lacks and, while the text
// takes more than `limit` bytes, the characters just before `end` (where the typing or the
// paste ended, so that the text already there stays). `end` follows the changes. A line break
// (LF or a paragraph or line separator) takes `breakbytes` bytes: 2 where the class keeps it as
// CR LF.
LeftOut fitstored(QString& text, qsizetype& end, qsizetype limit, int breakbytes = 1);

// Where a guarded text goes: its note names it. A report and an e-mail are windows-1252 too.
enum class Keeper { classfile, report, mail };

// The teacher's note about what a paste, a drop or a text set by the program left out, and the
// box that shows it (exclamation icon, "Note to the Teacher"); nothing is shown when nothing was
// left out. A `limit` below `storedmax` is the box's own; else it is all the keeper holds.
QString leftoutmessage(const LeftOut& l, qsizetype limit, Keeper k = Keeper::classfile);
void tellleftout(const LeftOut& l, qsizetype limit, Keeper k = Keeper::classfile);

// A typed key refused: no note to answer, for the keys that follow must reach the box. A beep,
// and the short words of `refusedhint` in a tool tip at the place where the teacher types.
QString refusedhint(const LeftOut& l, qsizetype limit, Keeper k = Keeper::classfile);
void refusekey(QWidget* at, const LeftOut& l, qsizetype limit, Keeper k = Keeper::classfile);

// For editors that build a cell's text themselves (the grids): the part of `typed` that may
// join a text of `have` characters; what is left out is refused as a key is, at `at`.
QString admittyped(const QString& typed, qsizetype have, qsizetype limit, QWidget* at);

// Guards a box for as long as it lives: typing, pasting, dropping and setting its text never
// put in more than `limit` characters or a character that windows-1252 lacks. A typed key that
// does not fit is refused whole, before the box and its window see it; a paste or a drop is cut
// with a note, as one step of the box's history that one undo takes back. A one-line box's own
// smaller maximum length becomes the guard's limit (the box's own is lifted, for it would cut a
// paste before the guard sees it), so what goes past it is cut with the same note. The box
// keeps its validator, which runs after the guard.
void guardtext(QLineEdit* box, qsizetype limit = storedmax, Keeper k = Keeper::classfile);
// A new most for the characters a guarded one-line box takes (never above the `limit` it was
// guarded with): set it here, not by the box's maximum length, and never below the length of
// the text the box holds, which the next change would otherwise cut.
void setboxlimit(QLineEdit* box, qsizetype most);
// Runs `f` each time a key is pressed in a guarded one-line box, before anything weighs the
// key: a box whose limit follows another box's text sets it there.
void beforekeys(QLineEdit* box, std::function<void()> f);
// A box whose line breaks the class keeps as CR LF: each takes two bytes of the limit. A key
// typed into a comment far below the limit is let through uncounted, so a long comment types
// as fast as a short one.
void guardtext(QPlainTextEdit* box, qsizetype limit = storedmax, Keeper k = Keeper::classfile);
// A rich text box that holds plain text only (the e-mail's message).
void guardtext(QTextEdit* box, qsizetype limit = storedmax, Keeper k = Keeper::classfile);

}  // namespace tw
