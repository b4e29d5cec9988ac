#include "reportengine/rollbook.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/dates.h"
#include "core/text.h"
#include "core/types.h"
#include "platform/datetext.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/fullgrades.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }

// The item legend with the category table after the matrix ("Print Code Details"): the
// full-grades report's own, printed and as text.
void rollbooklegend(Pass& p, Integer& page) { gradecolumns(p, page); }
void rollbooklegendfile(TextWriter& w, const ReportRun& run) { codelegendfile(w, run.snap); }

// The day and month of a date text, without its year; nothing when the text is no date.
std::optional<Text> withoutyear(std::string_view d)
{
    const QString text = classdate(d);
    const DateSplit s = splitdatetext(text);
    // Any text after the date is the form's own ("г.").
    if (s.count != 3 || !s.nothingbefore() || !s.separated(0) || !s.separated(1)) {
        return std::nullopt;
    }
    const std::optional<DatePlaces> at = placedate(s, userdateform().order);
    if (!at) {
        return std::nullopt;
    }
    // The two runs left, with what stood between them (the marks of the text's direction left
    // out, as a '?' in a class file).
    const int a = at->year == 0 ? 1 : 0, b = at->year == 2 ? 1 : 2;
    const auto run = [&](int i) {
        const DateSplit::Run& r = s.runs[static_cast<std::size_t>(i)];
        return QStringView(text).mid(r.start, r.end - r.start);
    };
    return toclass(run(a).toString() + s.between(a) + run(b).toString());
}

// A text that is no date: what is before its last "/", else its last ".", else its first two
// characters.
Text cuttext(std::string_view d)
{
    std::size_t p = d.rfind('/');
    if (p == std::string_view::npos) {
        p = d.rfind('.');
    }
    if (p == std::string_view::npos) {
        p = 2;
    }
    return Text(d.substr(0, std::min(p, d.size())));
}

// The widest date of the dates row as shown, measured by `width`: a column is at least that and
// a blank wide, so that no date runs into the next. A text that is no date is cut to the
// column as it is and widens nothing.
template <class Width>
double widestkey(const RollKeys& keys, Width width)
{
    double widest = 0;
    for (std::size_t c = 1; c < keys.shown.size(); ++c) {
        if (keys.date[c]) {
            widest = std::max(widest, static_cast<double>(width(keys.shown[c])));
        }
    }
    return widest;
}

// What the page routine measures once per pass.
struct Measures {
    double colw = 0, namew = 0, cw = 0;
    double second = 0;  // where the second part of a split display text starts
    bool split = false;  // display texts with an "&": modes 68 and 82
};

// The parts of a display text before and after its "&" (the second empty without one).
std::pair<std::string_view, std::string_view> cellparts(std::string_view text)
{
    const std::size_t k = text.find('&');
    if (k == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, k), text.substr(k + 1)};
}

// A row's number and the first part of its display text, as the row prints them.
Text rowhead(int r, const Text& first) { return numtext(r - 1) + " " + first; }

Measures measures(const Pass& p, const RollKeys& keys)
{
    Measures m;
    m.cw = p.snap.charwidth;
    const PrintTarget& t = p.t;
    const Integer mode = p.snap.nameid;
    const bool small = t.FontSize() < 9.1;
    m.split = mode == 68 || mode == 82;
    m.colw = roundeven(m.cw * (small ? 4.2 : 4));
    if (p.snap.rollorder != RollOrder::None) {
        const double widest = widestkey(keys, [&](const Text& k) { return t.TextWidth(q(k)); });
        m.colw = std::max(m.colw, roundeven(widest + t.blankwidth()));
    }
    // A column is at least as wide as the font needs for a code or a mark and a blank.
    m.colw = std::max(m.colw, roundeven(markroom(t) + t.blankwidth()));
    m.namew = roundeven(m.cw * (m.split ? (small ? 35 : 33) : 24));
    m.second = m.cw * (mode == 82 ? 13 : 25);
    // An ID prints whole: the column after the IDs starts a blank past the widest of them, for
    // every row alike; a name is cut before the column after it.
    if (mode == 68 || mode == 73 || mode == 82) {
        if (!p.run.cellidwidth) {
            const ClassTextMeasure cm(t.font());
            const WorkGrid& g = p.snap.grid;
            double widest = 0;
            for (int r = 2; r < g.rows; ++r) {
                const std::string_view text = rtrim(g.cell(r, 0));
                const auto [before, after] = cellparts(text);
                // The ID of 68, or the row's number, a blank and the ID of 73 and 82.
                const double w = mode == 68 ? cm.width(after)
                                            : cm.width(numtext(r - 1) + " ") +
                                                  cm.width(mode == 73 ? text : before);
                widest = std::max(widest, w);
            }
            p.run.cellidwidth = widest;
        }
        const double widest = *p.run.cellidwidth;
        const double blank = t.blankwidth();
        if (mode == 68) {
            m.namew = std::max(m.namew, roundeven(m.second + widest + blank));
        } else if (mode == 82) {
            m.second = std::max(m.second, widest + blank);
        } else {
            m.namew = std::max(m.namew, roundeven(widest + blank));
        }
    }
    // The heading and a column of grades end inside the right margin: under a wide margin the
    // name and ID columns move left (the name cut before what follows it). Measured in the run's
    // font, so that every page, the first and those that continue in 11.99 points, fits alike.
    const double grades = std::max(m.colw, measuretextwidth(QStringLiteral("GRADES"), p.snap.font));
    if (m.namew + grades > p.snap.pagewidth) {
        const double blank = measuretextwidth(QStringLiteral(" "), p.snap.font);
        const double idw = p.run.cellidwidth.value_or(0);
        double x[] = {0, m.second, m.namew};
        double wide[] = {mode == 82 ? idw : 0, mode == 68 ? idw : 0, grades};
        if (m.split) {
            fitcolumns(x, wide, 3, p.snap.pagewidth, blank);
            m.second = x[1];
            m.namew = x[2];
        } else {
            double y[] = {0, m.namew};
            double w[] = {mode == 73 ? idw : 0, grades};
            fitcolumns(y, w, 2, p.snap.pagewidth, blank);
            m.namew = y[1];
        }
    }
    return m;
}

// Closes the page of the first row that did not fit: a page that holds no row of its own (the
// first page of a later block) is recorded from row 1.
void repairclosed(Pass& p)
{
    if (!p.counting) {
        return;
    }
    const int n = p.pagecount();
    PageEntry& e = p.counted->pages[static_cast<std::size_t>(n)];
    if (e.first > e.last) {
        e.first = 1;
    }
}

}  // namespace

void splitcell(std::string_view text, Text& before, Text& after)
{
    const auto [first, second] = cellparts(text);
    before = Text(first);
    after = Text(second);
}

Text cutkey(std::string_view d)
{
    if (std::optional<Text> date = withoutyear(d)) {
        return *date;
    }
    return cuttext(d);
}

RollKeys rollkeys(const WorkGrid& g)
{
    RollKeys keys;
    const std::size_t n = static_cast<std::size_t>(std::max(g.cols, 0));
    keys.shown.reserve(n);
    keys.date.reserve(n);
    for (int c = 0; c < g.cols; ++c) {
        const std::string_view d = rtrim(g.cell(1, c));
        std::optional<Text> date = withoutyear(d);
        keys.date.push_back(date.has_value());
        keys.shown.push_back(date ? std::move(*date) : cuttext(d));
    }
    return keys;
}

void rotatedheads(Pass& p, Integer page, double bandheight, double bandtop, double colw,
                  double namew)
{
    PrintTarget& t = p.t;
    const WorkGrid& g = p.snap.grid;
    const FontSpec keep = t.font();
    const double x = t.CurrentX(), y = t.CurrentY();
    FontSpec turned;
    turned.name = QStringLiteral("Arial");
    turned.size = 7;
    t.setfont(turned);
    const double room = bandheight - 120;
    int k = 0;
    for (int c = p.pagearg1(page); c <= p.pagearg2(page) && c >= 1; ++c, ++k) {
        QString text = q(trim(g.cell(0, c)));
        while (!text.isEmpty() && t.TextWidth(text) > room) {
            text.chop(1);  // cut at the band's top
        }
        t.setCurrentX(namew + k * colw);
        t.setCurrentY(bandtop + room);
        t.PrintRotated(text);
    }
    t.setfont(keep);
    t.setCurrentX(x);
    t.setCurrentY(y);
}

void rollbookpage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const WorkGrid& g = p.snap.grid;
    const Integer mode = p.snap.nameid;
    const int columns = std::max(g.cols - 1, 0);
    const int students = p.cls().nstudents;
    const bool full = p.snap.reportcode == 4;
    const bool keys = p.snap.rollorder != RollOrder::None;
    if (p.counting) {
        last = static_cast<Integer>(std::max(g.rows - 1, 0));
    }
    const RollKeys& cut = p.snap.rollkeys;
    const Measures m = measures(p, cut);
    int startcol = 1, endcol = columns;
    if (!p.counting) {
        startcol = p.pagearg1(page);
        endcol = p.pagearg2(page);
    }
    const double h = t.TextHeight("A");
    // A print the teacher cancelled in the PRINTING window ends here: the job is gone, and any
    // more drawing would open a new one (and ask for another file). The counting run and the
    // preview draw whole pages.
    auto cancelled = [&] { return t.isprinter() && runstate == 2; };
    // The column block of the page being laid out.
    auto block = [&](int& from, int& to) {
        from = p.pagearg1(page);
        to = p.pagearg2(page);
    };
    // The start of every page of a block; the counting run finds the block on its first page.
    auto pagestart = [&](Integer firstrow, bool findblock) {
        p.makeheader(QStringLiteral("ROLL BOOK"), 1);
        if (cancelled()) {
            return false;
        }
        t.Print(mode <= 68 ? "NAME" : "  ID", false);
        if (mode == 68) {
            t.Column(m.second);
            t.Print("ID", false);
        } else if (mode == 82) {
            t.Column(m.second);
            t.Print("NAME", false);
        }
        t.Column(m.namew);
        t.Print("GRADES");
        if (findblock) {
            int k = 0, lastfit = startcol - 1;
            t.setCurrentX(m.namew);
            for (int c = startcol; c <= endcol; ++c) {
                ++k;
                if (m.colw > p.snap.pagewidth - t.CurrentX()) {
                    break;
                }
                t.setCurrentX(m.namew + k * m.colw);
                lastfit = c;
            }
            if (lastfit < startcol && startcol <= endcol) {
                lastfit = startcol;  // a page too narrow for one column still gets one
            }
            p.setpagearg1(page, static_cast<Integer>(startcol));
            p.setpagearg2(page, static_cast<Integer>(lastfit));
        }
        int from = 0, to = -1;
        block(from, to);
        if (!full) {
            for (int c = from, k = 0; c <= to; ++c, ++k) {
                t.setCurrentX(m.namew + k * m.colw);
                if (!p.counting) {
                    t.Print(q(rtrim(g.cell(0, c))), false);
                }
            }
        } else {
            std::size_t maxlen = 0;
            for (int c = 1; c <= columns; ++c) {
                maxlen = std::max(maxlen, trim(g.cell(0, c)).size());
            }
            const double size = t.FontSize();
            t.setFontSize(5);
            const double bandheight = roundeven(t.TextWidth("A") * static_cast<double>(maxlen + 4));
            t.setFontSize(size);
            const double bandtop = roundeven(t.CurrentY());
            t.setCurrentY(t.CurrentY() + bandheight - t.TextHeight("A"));
            if (!p.counting) {
                rotatedheads(p, page, bandheight, bandtop, m.colw, m.namew);
            }
        }
        t.setCurrentX(m.namew);
        if (keys) {
            t.EndLine();
            for (int c = from, k = 0; c <= to; ++c, ++k) {
                t.setCurrentX(m.namew + k * m.colw);
                t.Print(q(cut.shown[static_cast<std::size_t>(c)]), false);
            }
        }
        // A page that continues a block starts its first row on a line of its own.
        if (firstrow > 1) {
            t.EndLine();
        }
        return true;
    };
    auto row = [&](int r) {
        const Text text(rtrim(g.cell(r, 0)));
        if (!text.empty()) {
            if (m.split) {
                Text before, after;
                splitcell(text, before, after);
                if (mode == 68) {
                    t.PrintCut(q(rowhead(r, before)), m.second, false);
                    t.Column(m.second);
                    t.Print(q(after), false);
                } else {
                    t.Print(q(rowhead(r, before)), false);
                    t.Column(m.second);
                    t.PrintCut(q(after), m.namew, false);
                }
            } else if (mode == 73) {
                t.Print(q(rowhead(r, text)), false);
            } else {
                t.PrintCut(q(rowhead(r, text)), m.namew, false);
            }
        }
        int from = 0, to = -1;
        block(from, to);
        t.Column(m.namew);
        if (r > 1) {
            for (int c = from, k = 1; c <= to; ++c, ++k) {
                t.Print(q(rtrim(g.cell(r, c))), false);
                t.Column(m.namew + k * m.colw);
            }
        }
        const double y = roundeven(t.CurrentY());
        if (r > 1) {
            const unsigned colour = t.ForeColor();
            t.setForeColor(0);
            t.Line(2, y, p.snap.pagewidth, y);
            t.setForeColor(colour);
        }
        t.setCurrentY(y + h * 0.25);
    };

    if (first - 1 <= students) {
        bool findblock = p.counting;
        for (;;) {
            p.yield();  // once per column block
            if (cancelled() || !pagestart(first, findblock)) {
                return;
            }
            findblock = false;
            int onpage = 0;
            for (int r = first; r <= last; ++r) {
                p.curindex = static_cast<Integer>(r);
                const double top = t.CurrentY();
                row(r);
                if (p.counting && onpage > 0 && t.CurrentY() >= p.snap.pagebottom) {
                    // Row r opens the next page of the same block; this page ends above it, as
                    // its replay does.
                    t.setCurrentY(top);
                    t.EndLine();
                    t.EndLine();
                    const Integer from = p.pagearg1(page), to = p.pagearg2(page);
                    p.pagefooter(page, static_cast<Integer>(r));
                    p.setpagearg1(page, from);
                    p.setpagearg2(page, to);
                    repairclosed(p);
                    p.newpage(page);
                    if (!pagestart(static_cast<Integer>(r), false)) {
                        return;
                    }
                    onpage = 0;
                    row(r);
                }
                t.EndLine();
                ++onpage;
            }
            p.curindex = static_cast<Integer>(last + 1);
            int from = 0, to = -1;
            block(from, to);
            startcol = std::max(to, from) + 1;
            if (p.counting && startcol <= endcol) {
                // The next block starts on a new page with row 1.
                t.EndLine();
                t.EndLine();
                p.pagefooter(page, static_cast<Integer>(last + 1));
                repairclosed(p);
                p.newpage(page);
                first = 1;
                findblock = true;
                continue;
            }
            break;
        }
        t.EndLine();
        t.EndLine();
        p.pagefooter(page, static_cast<Integer>(last + 1));
        repairclosed(p);
    }
    if (p.snap.options.printcode) {
        t.EndLine();
        t.setCurrentY(0);
        if (p.counting) {
            rollbooklegend(p, page);
        } else if (legendpage(p, page)) {
            rollbooklegend(p, page);
            p.pagefooter(page, p.curindex);
        }
    }
}

// ---- text --------------------------------------------------------------------------------------

namespace {

// The widest mark of the grid's student rows, in characters: a column of the text file is at
// least that and a blank wide, so that no mark runs into the next ("100.5" then "9") or pushes
// it onto a line of its own.
int widestmark(const WorkGrid& g)
{
    std::size_t widest = 0;
    for (int r = 2; r < g.rows; ++r) {
        for (int c = 1; c < g.cols; ++c) {
            widest = std::max(widest, rtrim(g.cell(r, c)).size());
        }
    }
    return static_cast<int>(widest);
}

}  // namespace

bool rollbookfile(const ReportRun& run, const std::string& path)
{
    const WorkGrid& g = run.snap.grid;
    const Integer mode = run.snap.nameid;
    const int columns = std::max(g.cols - 1, 0);
    const int students = run.snap.cls->nstudents;
    const RollKeys& keys = run.snap.rollkeys;
    // Five characters a grade, or more for a wider date or mark.
    const int step = std::max({5, static_cast<int>(widestkey(keys, [](const Text& k) { return k.size(); })) + 1,
                               widestmark(g) + 1});
    TextWriter w;
    w.tab(40);
    w.line("ROLL BOOK");
    int s = 1;
    do {
        int width = 50;
        switch (mode) {
        case 73: w.print("  ID"); width = 25; break;
        case 57: w.print("NAME"); width = 38; break;
        case 82: w.print("ID and NAME"); break;
        default: w.print("NAME and ID"); break;
        }
        w.tab(width);
        w.line("GRADES");
        int e = s - 1;
        for (int c = s, pos = width; c <= columns; ++c, pos += step) {
            if (pos >= 90) {
                w.endline();
                break;
            }
            w.tab(pos);
            w.print(rtrim(g.cell(0, c)));
            e = c;
        }
        for (int c = s, pos = width; c <= e; ++c, pos += step) {
            w.tab(pos);
            w.print(keys.shown[static_cast<std::size_t>(c)]);
        }
        for (int r = 1; r <= students + 1; ++r) {
            w.endline();
            Text text(rtrim(g.cell(r, 0)));
            if ((mode == 82 || mode == 68) && !text.empty()) {
                Text before, after;
                splitcell(text, before, after);
                text = Text(trim(before)) + "  " + after;
            }
            w.print(text);
            if (r > 1) {
                for (int c = s, pos = width; c <= e; ++c, pos += step) {
                    w.tab(pos);
                    w.print(rtrim(g.cell(r, c)));
                }
                w.tab(1);
                w.line(std::string(89, '_'));
            }
        }
        w.tab(1);
        w.line(std::string(81, '='));
        s = e + 1;
    } while (s <= columns);
    w.endline();
    if (run.snap.options.printcode) {
        w.endline();
        rollbooklegendfile(w, run);
    }
    return savereportfile(path, w.bytes());
}

// ---- HTML --------------------------------------------------------------------------------------

namespace {

// Class text as HTML text: the markup characters written as entities.
std::string html(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

// The class's name for the page: its file name without the folder and the extension; empty
// when the class was never saved.
std::string classname(const std::string& filepath)
{
    return toclass(filetitletext(filepath));
}

}  // namespace

bool rollbookhtml(const ReportRun& run, const std::string& path)
{
    const ClassRec& c = *run.snap.cls;
    const WorkGrid& g = run.snap.grid;
    const std::string name = classname(c.filepath);
    if (name.empty()) {
        fileerrorbox(QString::fromStdString(errordescription(52)), mb::OKOnly);  // nothing to name the page after
        return false;
    }
    std::string out;
    auto line = [&out](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    line("<html>");
    line("<head>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />");
    line("<title>" + html(name) + "</title>");
    line("</head>");
    line("<body>");
    line("<font size=\"3\" face=\"Courier New\">");
    line("<table border=\"1\" cellpadding=\"2\" cellspacing=\"2\">");
    line("<caption> ROLLBOOK " + html(name) + " </caption>");
    line("<tr align=\"left\">");
    const Integer mode = run.snap.nameid;
    const char* hd = mode == 73 ? "  ID" : mode == 57 ? "NAME" : mode == 82 ? "ID and NAME"
                                                                            : "NAME and ID";
    line(std::string("<th></th><th colspan=\"49\">") + hd +
         "</th><th colspan=\"5\"> GRADES </th></tr>");
    auto cell = [&](int col, const std::string& text) {
        line(col == 0 ? "<td colspan=\"50\">" : "<td colspan=\"1\">");
        line(text);
        line("</td>");
    };
    line("<tr align=\"left\">");
    for (int col = 0; col < g.cols; ++col) {
        cell(col, html(g.cell(0, col)));
    }
    line("</tr>");
    const RollKeys& keys = run.snap.rollkeys;
    line("<tr>");
    for (int col = 0; col < g.cols; ++col) {
        // The text is cut with its blanks: a date ends before them, and so does what is cut at a
        // "/" or "."; only a text cut to its first two characters keeps one ("Q ").
        const std::size_t k = static_cast<std::size_t>(col);
        cell(col, html(keys.date[k] ? keys.shown[k] : cuttext(g.cell(1, col))));
    }
    line("</tr>");
    for (int r = 2; r < g.rows; ++r) {
        line("<tr>");
        for (int col = 0; col < g.cols; ++col) {
            Text text = g.cell(r, col);
            const std::size_t amp = text.rfind('&');
            if (amp != Text::npos) {
                text[amp] = ' ';
            }
            cell(col, html(text));
        }
        line("</tr>");
    }
    line("</table>");
    if (run.snap.options.printcode) {
        line("");
        line("<table border=\"1\" cellpadding=\"2\" cellspacing=\"2\">");
        line("<tr>");
        line("<td> TITLE  </td><td>CODE </td><td> TYPE  </td>");
        line("<td> DATE </td><td>   MAX. SCORE </td>");
        line("</tr>");
        for (int t = 1; t <= c.ntitles && t < static_cast<int>(c.titles.size()); ++t) {
            const GradeTitleRec& title = c.titles[static_cast<std::size_t>(t)];
            line("<tr>");
            line("<td>" + html(rtrim(title.title)) + "</td>");
            line("<td>" + html(title.code) + "</td>");
            line("<td>" + html(title.itemtype) + "</td>");
            line("<td>" + html(title.itemdate) + "</td>");
            line("<td>" + digits(title.maxscore) + "</td>");
            line("</tr>");
        }
        line(" </table>");
    }
    line("</font>");
    line("</body></html>");
    return savereportfile(path, out);
}

void addrollbookreports(std::map<Integer, ReportDef>& table)
{
    const auto text = [](const ReportRun& run, const std::string& path, Integer) {
        return rollbookfile(run, path);
    };
    const auto prepare = [](RunSnapshot& snap) { snap.rollkeys = rollkeys(snap.grid); };
    table[3] = ReportDef{.page = rollbookpage,
                         .replay = Replay::Rows,
                         .write = text,
                         .html = [](const ReportRun& run, const std::string& path, Integer) {
                             return rollbookhtml(run, path);
                         },
                         .prepare = prepare};
    table[4] = ReportDef{.page = rollbookpage, .replay = Replay::Rows, .write = text, .prepare = prepare};
}

}  // namespace tw
