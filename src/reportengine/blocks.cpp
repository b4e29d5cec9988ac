/*
 * Holds layout pieces several reports share: the student's display text and its fit before a right
 * margin, the widest ID kept in the run, table columns fitted once for all lines, word-wrapping
 * for the comments block, and the parent's signature. ClosingLines collects closing blocks as
 * pieces of whole lines. In a counting pass, lay draws every piece and starts a new page before a
 * piece that would pass the bottom. In a drawing pass, lay reads the page's map entry back and
 * draws only the pieces that page covers, so both passes agree on rows.
 */
#include "reportengine/blocks.h"

#include <algorithm>

#include "core/text.h"
#include "platform/textcodec.h"

namespace tw {

Text studentname(const StudentRec& s, Integer nameid)
{
    Text name = Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname));
    // Mode 57 gives the name alone, 68 the name then the ID, and 73 the ID alone; any other mode
    // puts the ID first. For example, lastname "Doe  ", firstname "Ann" and ID "12" in mode 68
    // give "Doe, Ann 12".
    switch (nameid) {
    case 57: return name;
    case 68: return name + " " + s.id;
    case 73: return s.id;
    default: return s.id + " " + name;
    }
}

void printstudentname(Pass& p, double right, bool newline)
{
    PrintTarget& t = p.t;
    const QString whole = fromclass(studentname(p));
    // The small tolerance lets a text whose measured end equals the margin up to floating-point
    // rounding print whole.
    if (t.CurrentX() + t.TextWidth(whole) <= right + 0.001) {
        t.Print(whole, newline);
        return;
    }
    // From here on the ID is never cut in any mode; only the name part is cut.
    const StudentRec& s = p.student(p.curindex);
    const QString name = fromclass(Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname)));
    const QString id = fromclass(s.id);
    const double blank = t.blankwidth();
    switch (p.snap.nameid) {
    case 57: t.PrintCut(name, right + blank, newline); return;
    case 73: t.Print(id, newline); return;
    case 68: {
        // The ID ends at the margin; the name is cut a blank before it.
        const double idx = std::max(t.CurrentX(), right - t.TextWidth(fromclass(rtrim(s.id))));
        // The name is cut at idx and the ID is drawn from idx. Because of the max, a position
        // already past the ID's place moves the ID right instead of back over printed text.
        t.PrintCut(name, idx, false);
        t.Column(idx);
        t.Print(id, newline);
        return;
    }
    default:
        t.Print(id + QLatin1Char(' '), false);
        t.PrintCut(name, right + blank, newline);
        return;
    }
}

double widestid(const Pass& p)
{
    // The width is measured on the first call and kept in the run, so every later call in the run
    // returns that same width, even after a change of font.
    if (!p.run.idwidth) {
        double widest = 0;
        const ClassRec& c = p.cls();
        const ClassTextMeasure cm(p.t.font());
        // Students are counted from 1. The loop stops at nstudents or at the end of the vector,
        // whichever comes first.
        for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
            widest = std::max(widest, cm.width(rtrim(p.student(i).id)));
        }
        p.run.idwidth = widest;
    }
    return *p.run.idwidth;
}

double markroom(const PrintTarget& t)
{
    double w = 0;
    // "WWW" and "MWM": the widest codes of three capitals.
    for (const char* m : {"00000", "100.5", "ABS", "EXC", "NEW", "NON", "CUT", "MID", "WWW", "MWM"}) {
        w = std::max(w, t.TextWidth(QString::fromLatin1(m)));
    }
    return w;
}

double afterids(const Pass& p, double idx, double x)
{
    // For example, IDs printed from idx 1.0, with a widest ID of 0.8 and a blank of 0.05, move a
    // column asked for at x 1.5 to 1.85.
    return std::max(x, idx + widestid(p) + p.t.blankwidth());
}

int TableColumns::add(double headx, double rowx, double heading, double rows)
{
    cols_.push_back({headx, rowx, heading, rows});
    return static_cast<int>(cols_.size() - 1);
}

void TableColumns::widen(int k, double rows)
{
    Col& c = cols_.at(static_cast<std::size_t>(k));
    // Widths only grow, so after every row has been widened the column holds its widest text.
    c.rows = std::max(c.rows, rows);
}

void TableColumns::fit(const PrintTarget& t, double right)
{
    const std::size_t n = cols_.size();
    std::vector<double> x(n), was(n), wide(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Col& c = cols_[k];
        // Each column is one box for fitcolumns. It starts at the smaller of its heading and row
        // places and spans to the farther end of heading or rows, so that both places shift by the
        // same amount afterwards.
        const double left = std::min(c.headx, c.rowx);
        x[k] = was[k] = left;
        // A cut column has no width of its own, so fitcolumns gives it no room.
        const bool cut = c.heading <= 0 && c.rows <= 0;
        wide[k] = cut ? 0 : std::max(c.headx - left + c.heading, c.rowx - left + c.rows);
    }
    fitcolumns(x.data(), wide.data(), n, right, t.blankwidth());
    for (std::size_t k = 0; k < n; ++k) {
        cols_[k].headx += x[k] - was[k];
        cols_[k].rowx += x[k] - was[k];
    }
}

Text firstword(Text& text)
{
    // The word keeps its trailing blank, so joining the words rebuilds the spacing. The last word,
    // which has no blank after it, stays in text: "good work" returns "good " and leaves "work".
    std::size_t k = text.find(' ');
    if (k == Text::npos) {
        return Text();
    }
    Text word = text.substr(0, k + 1);
    text.erase(0, k + 1);
    return word;
}

namespace {

// A comment's line as printed: a line break the teacher typed inside it stands as one blank, so
// that the words keep apart on the page and the line is measured as it is drawn.
QString shownline(const Text& line)
{
    QString s = fromclass(line);
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// The lines of the comments block, as printcomments prints them.
std::vector<QString> wrapcomment(const Pass& p, Text& text, CommentSource source)
{
    // An empty class-wide comment prints the heading alone: the student's own comment, which
    // may be private, is printed only where the teacher ticked "Comments".
    if (text.empty() && source == CommentSource::Student) {
        // An index outside the class leaves the text empty, so the block prints the heading alone.
        if (p.curindex >= 1 && p.curindex <= p.cls().nstudents) {
            text = Text(rtrim(p.student(p.curindex).comment));
        }
    }
    const PrintTarget& t = p.t;
    std::vector<QString> lines;
    Text line = "COMMENTS: ";
    Text word = firstword(text);
    // Each word is tried on the current line, and a word that would pass pagewidth starts the next
    // line. A word wider than the page still gets a line of its own.
    while (!word.empty()) {
        if (t.TextWidth(shownline(line + word)) > p.snap.pagewidth) {
            lines.push_back(shownline(line));
            line = word;
        } else {
            line += word;
        }
        word = firstword(text);
    }
    // The word left in text after the loop gets its own fit test here. When text is empty, line is
    // pushed as it stands, so an empty comment yields the single line "COMMENTS: ".
    if (t.TextWidth(shownline(line + text)) >= p.snap.pagewidth) {
        lines.push_back(shownline(line));
        lines.push_back(shownline(text));
    } else {
        lines.push_back(shownline(line + text));
    }
    return lines;
}

}  // namespace

void printcomments(Pass& p, Text& text, CommentSource source)
{
    for (const QString& line : wrapcomment(p, text, source)) {
        p.t.Print(line);
    }
}

void ClosingLines::comments(Text text, CommentSource source)
{
    for (const QString& line : wrapcomment(p_, text, source)) {
        // The lambda captures this and the line by value, so it draws through p_ and must run
        // while this ClosingLines exists.
        pieces_.push_back({1, [this, line] { p_.t.Print(line); }});
    }
}

void ClosingLines::empty()
{
    // An empty line is a piece of its own, so a page may end just before or after it.
    pieces_.push_back({1, [this] { p_.t.EndLine(); }});
}

void ClosingLines::together(int lines, std::function<void()> draw)
{
    pieces_.push_back({lines, std::move(draw)});
}

int ClosingLines::lines() const
{
    int n = 0;
    for (const Piece& piece : pieces_) {
        n += piece.lines;
    }
    return n;
}

void ClosingLines::lay(Integer& page, Integer row)
{
    PrintTarget& t = p_.t;
    const double th = t.TextHeight("A");
    const double bottom = p_.snap.pagebottom;
    const int count = static_cast<int>(pieces_.size());
    int first = 0, last = count - 1;
    if (!p_.counting) {
        const PageEntry& e = p_.entry(page);
        // Drawing turns the entry's page-map rows into piece indexes by subtracting row, limited
        // to the pieces there are. For example, row 40, entry rows 42..50 and 5 pieces draw pieces
        // 2 to 4.
        first = std::max(e.first - row, 0);
        last = std::min(e.last - row, count - 1);
    }
    bool onpage = false;
    for (int k = first; k <= last; ++k) {
        const Piece& piece = pieces_[static_cast<std::size_t>(k)];
        // A page that holds a piece already ends before one that would pass its bottom.
        if (p_.counting && onpage && t.CurrentY() + piece.lines * th > bottom) {
            // The footer is given row + k, the row of the piece that opens the new page.
            p_.pagefooter(page, row + static_cast<Integer>(k));
            p_.newpage(page);
        }
        piece.draw();
        onpage = true;
    }
}

void parentsigblock(Pass& p, std::int32_t position)
{
    PrintTarget& t = p.t;
    t.EndLine();
    t.EndLine();
    t.EndLine();
    t.Line(0, t.CurrentY(), p.snap.pagewidth / 2.0, t.CurrentY());
    // The x is reset to 0 after the rule, so the empty line and the caption's column start from
    // the left.
    t.setCurrentX(0);
    t.EndLine();
    t.setCurrentX(position / 2.0);
    t.Print("Parent's Signature");
}

void parentsigfile(TextWriter& w)
{
    w.endline();
    w.endline();
    // The file form has the same shape as the drawn block, with a rule of 48 underscores and the
    // caption indented by blanks. It ends with an empty line.
    w.line(std::string(48, '_'));
    w.endline();
    w.line("           Parent's Signature");
    w.endline();
}

}  // namespace tw
