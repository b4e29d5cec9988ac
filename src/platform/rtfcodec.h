// Our own RTF reader and writer over QTextDocument, for what letters hold: paragraphs with
// their alignment, fonts, sizes, bold, italic, underline, colour, tabs and line breaks. The
// reader skips what it does not know, so letters from other word processors read as their text.
#pragma once

#include <QByteArray>
#include <QString>

class QFont;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace tw {

// The family and size a character is shown in: its own, or the document's default font's where it
// names none (12 points where that font has no size in points). The screen, the printer and the
// writer all read a character so, so a letter is saved and printed as it shows.
QString shownfamily(const QTextCharFormat& f, const QFont& deflt);
double shownpoints(const QTextCharFormat& f, const QFont& deflt);

// Replaces the document's content by the RTF. Input that is not RTF is read as plain text.
void readrtf(QTextDocument& doc, const QByteArray& rtf);
// Inserts the RTF's content at the cursor (in place of its selection).
void insertrtf(QTextCursor& cursor, const QByteArray& rtf);
// The document as RTF; with a range, only the characters from `from` up to `to`.
QByteArray writertf(const QTextDocument& doc, int from = 0, int to = -1);

// Plain text files: windows-1252 with CR LF line ends; any line end is read.
QString readplaintext(const QByteArray& bytes);
QByteArray writeplaintext(const QString& text);
// The document's text with every paragraph and line break as "\n".
QString plaintextof(const QTextDocument& doc, int from = 0, int to = -1);

}  // namespace tw
