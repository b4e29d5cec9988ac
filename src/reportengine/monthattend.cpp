#include "reportengine/monthattend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/types.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

Text name(const StudentRec& s) { return Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname)); }

Integer argat(const std::vector<Integer>& a, int n)
{
    return n >= 0 && static_cast<std::size_t>(n) < a.size() ? a[static_cast<std::size_t>(n)] : 0;
}

// The heads of a locale's weekdays (1 = Sunday, as weekday() counts): the first two letters of
// each abbreviated name, the first in capitals ("Mo", "Пн"). Where those repeat within the week,
// as the Arabic names that all begin with their article do, the narrow names, when these tell the
// seven days apart.
std::array<QString, 8> weekheads(const QLocale& l)
{
    std::array<QString, 8> heads, narrow;
    for (int w = 1; w <= 7; ++w) {
        const QString name = weekdayname(l, w, QLocale::ShortFormat);
        heads[static_cast<std::size_t>(w)] = name.left(1).toUpper() + name.mid(1, 1).toLower();
        narrow[static_cast<std::size_t>(w)] = weekdayname(l, w, QLocale::NarrowFormat);
    }
    auto distinct = [](const std::array<QString, 8>& h) {
        return std::set<QString>(h.begin() + 1, h.end()).size() == 7;
    };
    return distinct(heads) || !distinct(narrow) ? heads : narrow;
}

// The head of a date's weekday among a locale's heads.
const QString& dayhead(const std::array<QString, 8>& heads, Date d)
{
    return heads[static_cast<std::size_t>(weekday(d))];
}

// The locale the text file, which is windows-1252, names its months and days in: the user's where
// windows-1252 holds every one of those names, else English, so that no name turns into "?" and
// the file reads in one language.
QLocale filelocale()
{
    const QLocale own = userlocale();
    auto held = [](const QString& n) { return std::all_of(n.begin(), n.end(), inclass); };
    const std::array<QString, 8> heads = weekheads(own);
    bool all = std::all_of(heads.begin(), heads.end(), held);
    for (int m = 1; all && m <= 12; ++m) {
        all = held(monthname(own, m, QLocale::LongFormat));
    }
    return all ? own : QLocale::c();
}

// "Attendance Summary - October,  2026". A month name written right to left is closed by a
// left-to-right mark, so that the comma and the year stay after it in the English title.
QString monthtitle(const ReportMonth& m, const QLocale& l)
{
    QString month = monthname(l, m.month, QLocale::LongFormat);
    if (month.isRightToLeft()) {
        month += QChar(0x200E);
    }
    return QStringLiteral("Attendance Summary - ") + month + QStringLiteral(", ") +
           QString::fromStdString(numtext(static_cast<long long>(m.year)));
}

const char* const headtop[7] = {"A", "C", "E", "S", "N", "L", "T"};
const char* const headmid[7] = {"B", "U", "X", "P", "O", "A", "O"};
const char* const headlow[7] = {"S", "T", "C", "A", "T", "T", "T"};

// The six counts in the order of the total columns, then TOT.
std::array<int, 7> totalcolumns(const CodeCounts& n)
{
    return {n[0], n[1], n[2], n[3], n[4], n[5], absencetotal(n)};
}

// ---- the page ---------------------------------------------------------------------------------

// The grid's measures on a target, in twips from the left margin.
struct Units {
    double w = 0;   // one day column (two characters)
    double n = 0;   // the name column
    double x0 = 0;  // the first day column
    double tx = 0;  // where the day columns end: the totals stand from tx + 0.5w on
    double s = 0;   // from one total to the next: a two-digit total and a blank before the rule
    double second = 0;  // the name after the ID (82)
    double idx = 0;     // the ID after the name (68)
};

Units units(Pass& p, const ReportMonth& m)
{
    PrintTarget& t = p.t;
    double c = 0;
    if (t.isprinter()) {
        t.setFontSize(9);
        c = roundeven(t.TextWidth(QStringLiteral("N")));
    } else {
        c = roundeven(p.snap.charwidth);
    }
    Units u;
    u.w = 2 * c;
    u.n = (p.snap.nameid == 68 ? 21 : 18) * c;
    u.x0 = 5 * u.w + u.n;
    u.second = 5 * u.w;
    u.idx = u.n;
    const double most = t.TextWidth(QStringLiteral(" 31"));
    u.s = std::max(u.w, roundeven(most + 0.2 * u.w + t.TextWidth(QStringLiteral(" ")) / 2));
    // An ID prints whole: what follows the IDs starts a blank past the widest of them, on every
    // row alike (the days in 68 and 73, the name in 82), and a name is cut before what follows
    // it. Where the days and totals would then pass the right margin they move left to end at
    // it, and the ID before them.
    const Integer mode = p.snap.nameid;
    if (mode != 57) {
        const double gridw = (m.days + 0.8) * u.w + 6 * u.s + most;
        std::vector<double> x, wide;
        if (mode == 68) {
            x = {0, u.n, u.x0};
            wide = {0, widestid(p), gridw};
        } else if (mode == 73) {
            x = {0, u.x0};
            wide = {widestid(p), gridw};
        } else {
            x = {0, u.second, u.x0};
            wide = {widestid(p), 0, gridw};
        }
        // The rule before a column stands 0.2w left of it: a blank clear of the rule.
        const double blank = t.TextWidth(QStringLiteral(" "));
        fitcolumns(x, wide, p.snap.pagewidth, 0.2 * u.w + blank);
        u.x0 = x.back();
        if (mode == 68) {
            u.idx = x[1];
        } else if (mode == 82) {
            u.second = x[1];
        }
    }
    u.tx = u.x0 + m.days * u.w;
    return u;
}

void at(PrintTarget& t, double x, const QString& text, bool newline = false)
{
    t.setCurrentX(x);
    t.Print(text, newline);
}

// Where the k-th of the seven totals stands (from 0): from tx + 0.5w on, the second 0.3w further
// than a step, each next one a step on.
double totalx(const Units& u, int k) { return u.tx + 0.5 * u.w + (k == 0 ? 0 : 0.3 * u.w + k * u.s); }

// The seven totals texts of one line; the last ends the line.
void vertletters(PrintTarget& t, const Units& u, const std::array<QString, 7>& s)
{
    for (int k = 0; k < 7; ++k) {
        at(t, totalx(u, k), s[static_cast<std::size_t>(k)], k == 6);
    }
}

std::array<QString, 7> letters(const char* const (&s)[7])
{
    std::array<QString, 7> out;
    for (int k = 0; k < 7; ++k) {
        out[static_cast<std::size_t>(k)] = QString::fromLatin1(s[k]);
    }
    return out;
}

// The three heading lines of a month's grid; `heads` are the user's locale's weekday heads.
void attheads(Pass& p, const Units& u, const ReportMonth& m, const std::array<QString, 8>& heads)
{
    PrintTarget& t = p.t;
    const Integer mode = p.snap.nameid;
    const double s = t.FontSize();
    t.setFontSize(s * 0.85);
    for (int d = 1; d <= m.days; ++d) {
        at(t, u.x0 + (d - 1) * u.w, dayhead(heads, m.firstday + d - 1));
    }
    t.setFontSize(s);
    vertletters(t, u, letters(headtop));
    const QString student = QStringLiteral("Student");
    switch (mode) {
    case 57: at(t, 0, student); break;
    case 68: at(t, 0, student); at(t, u.idx, student); break;
    case 73: at(t, 0, student); break;
    default: at(t, 0, student); at(t, u.second, student); break;
    }
    for (int d = 10; d <= m.days; ++d) {
        at(t, u.x0 + (d - 1) * u.w, QString::number(d / 10));
    }
    vertletters(t, u, letters(headmid));
    switch (mode) {
    case 57: at(t, 0, QStringLiteral("Name")); break;
    case 68: at(t, 0, QStringLiteral("Name")); at(t, u.idx, QStringLiteral("ID")); break;
    case 73: at(t, 0, QStringLiteral("ID")); break;
    default: at(t, 0, QStringLiteral("ID")); at(t, u.second, QStringLiteral("Name")); break;
    }
    for (int d = 1; d <= m.days; ++d) {
        at(t, u.x0 + (d - 1) * u.w, QString::number(d % 10));
    }
    vertletters(t, u, letters(headlow));
}

// A rule across the page from the left margin to the right one; the position stays on its line.
void rule(Pass& p)
{
    PrintTarget& t = p.t;
    const double y = t.CurrentY();
    // The sheet less both margins (the margins are negative twips).
    const double margins = p.snap.pagewidth - p.snap.geometry.printwidth;
    t.Line(0, y, p.snap.geometry.sheetwidth + margins, y);
}

// One student's row: name and ID by the display mode, the day codes, the totals; ends the line.
void monthrow(Pass& p, const Units& u, const ReportMonth& m, const StudentRec& s)
{
    PrintTarget& t = p.t;
    const Integer mode = p.snap.nameid;
    if (mode == 57 || mode == 68) {
        t.setCurrentX(0);
        t.PrintCut(fromclass(name(s)), mode == 68 ? u.idx : u.x0, false);
        t.Column(u.idx);
    }
    if (mode != 57) {
        t.Print(fromclass(s.id), false);
    }
    if (mode != 57 && mode != 68 && mode != 73) {
        t.Column(u.second);
        t.PrintCut(fromclass(name(s)), u.x0, false);
    }
    for (int d = 1; d <= m.days; ++d) {
        const std::string_view code = monthcode(s, m, d);
        if (!code.empty()) {
            at(t, u.x0 + (d - 1) * u.w, fromclass(code));
        }
    }
    const std::array<int, 7> n = totalcolumns(monthcounts(s, m));
    std::array<QString, 7> texts;
    for (std::size_t k = 0; k < 7; ++k) {
        texts[k] = QString::fromStdString(numtext(static_cast<long long>(n[k])));
    }
    vertletters(t, u, texts);
}

// The vertical rules of a drawn grid, each 0.2w left of its column, from the grid's top down to
// 400 twips above `bottom`.
void verticalrules(Pass& p, const Units& u, const ReportMonth& m, double top, double bottom)
{
    std::vector<double> xs;
    if (p.snap.nameid == 68) {
        xs.push_back(u.idx);
    }
    xs.push_back(u.x0);
    for (int d = 1; d <= m.days; ++d) {
        xs.push_back(u.x0 + (d - 1) * u.w);
    }
    for (int k = 0; k < 7; ++k) {
        xs.push_back(totalx(u, k));
    }
    for (double x : xs) {
        const double at = roundeven(x - 0.2 * u.w);
        p.t.Line(at, top, at, bottom - 400);
    }
}

// ---- the files ----------------------------------------------------------------------------------

// The day cells of the text file start at column s; the rules are r underscores long.
struct FileColumns {
    int s = 35, r = 154;
};

FileColumns filecolumns(Integer mode)
{
    switch (mode) {
    case 57: return {35, 154};
    case 68: return {48, 168};
    case 73: return {20, 140};
    default: return {48, 168};
    }
}

void sevencols(TextWriter& w, int column, const std::array<std::string, 7>& s)
{
    for (int k = 0; k < 7; ++k) {
        w.tab(column + 3 + 4 * k);
        w.print(s[static_cast<std::size_t>(k)]);
    }
    w.endline();
}

std::array<std::string, 7> bars(const char* const (&s)[7])
{
    std::array<std::string, 7> out;
    for (int k = 0; k < 7; ++k) {
        out[static_cast<std::size_t>(k)] = std::string("|") + s[k];
    }
    return out;
}

void monthgridhead(TextWriter& w, const ReportMonth& m, Integer mode, const std::array<QString, 8>& heads)
{
    const FileColumns f = filecolumns(mode);
    const int end = f.s + 3 * m.days;
    for (int d = 1; d <= m.days; ++d) {
        w.tab(f.s + 3 * (d - 1));
        w.print("|" + toclass(dayhead(heads, m.firstday + d - 1)));
    }
    sevencols(w, end, bars(headtop));
    switch (mode) {
    case 57: w.print("Student"); break;
    case 68: w.print("Student"); w.tab(35); w.print("Student"); break;
    case 73: w.print("Student"); break;
    default: w.print("Student"); w.tab(16); w.print("Student"); break;
    }
    for (int d = 1; d <= m.days; ++d) {
        w.tab(f.s + 3 * (d - 1));
        w.print("|" + std::to_string(d < 10 ? d : d / 10));
    }
    sevencols(w, end, bars(headmid));
    switch (mode) {
    case 57: w.print("Name"); break;
    case 68: w.print("Name"); w.tab(35); w.print("ID"); break;
    case 73: w.print(" ID"); break;
    default: w.print(" ID"); w.tab(16); w.print("Name"); break;
    }
    for (int d = 10; d <= m.days; ++d) {
        w.tab(f.s + 3 * (d - 1));
        w.print("|" + std::to_string(d % 10));
    }
    sevencols(w, end, bars(headlow));
    w.line(std::string(static_cast<std::size_t>(f.r), '_'));
}

// The months of a written file: from the month and year of page 1 to the run's last month.
std::vector<ReportMonth> filemonths(const ReportRun& run)
{
    return reportmonths(*run.snap.cls, argat(run.arg1, 1), argat(run.arg2, 1), run.snap.tomonth);
}

// The class's name in the HTML file: its file's name without folder and extension.
std::string classfilename(const std::string& path)
{
    const QString base = filenametext(path);
    const qsizetype dot = base.lastIndexOf(u'.');
    return toclass(dot < 0 ? base : base.left(dot));
}

}  // namespace

// ---- the months -----------------------------------------------------------------------------------

std::vector<ReportMonth> reportmonths(const ClassRec& c, int startmonth, int year, int endmonth)
{
    std::vector<ReportMonth> out;
    if (startmonth < 1 || startmonth > 12 || year < 100 || year > 9998) {
        return out;
    }
    int last = endmonth >= 1 && endmonth <= 12 ? endmonth : startmonth;
    if (last < startmonth) {
        last += 12;
    }
    const int ndays = std::max(0, std::min<int>(c.ndays, static_cast<int>(c.days.size()) - 1));
    for (int k = startmonth; k <= last; ++k) {
        ReportMonth m;
        m.month = k > 12 ? k - 12 : k;
        m.year = k > 12 ? year + 1 : year;
        m.firstday = dateof(m.year, m.month, 1);
        m.days = daysbetween(m.firstday, nextmonth(m.year, m.month));
        m.start = monthstart(c, m.year, m.month);
        m.listed = m.start > 0 ? std::min(m.days, ndays - m.start + 1) : 0;
        out.push_back(m);
    }
    return out;
}

std::string_view monthcode(const StudentRec& s, const ReportMonth& m, int d)
{
    return d >= 1 && d <= m.listed ? daycode(s, m.start + d - 1) : std::string_view();
}

CodeCounts monthcounts(const StudentRec& s, const ReportMonth& m)
{
    return m.listed > 0 ? studentcounts(s, m.start, m.start + m.listed - 1) : CodeCounts{};
}

QString monthtitle(const ReportMonth& m)
{
    return monthtitle(m, userlocale());
}

// ---- report 8 and the register's month --------------------------------------------------------------

void monthattendpage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    first = std::max<Integer>(first, 1);
    last = std::min<Integer>(last, c.nstudents);
    const std::vector<ReportMonth> months =
        p.counting ? reportmonths(c, p.snap.frommonth, p.snap.fromyear, p.snap.tomonth)
                   : reportmonths(c, p.pagearg1(page), p.pagearg2(page), p.pagearg1(page));
    // Closes the page being counted: its month, its footer, and the first page of a later month
    // starts again at the first student.
    auto closepage = [&](const ReportMonth& m, Integer row) {
        p.setpagearg1(page, static_cast<Integer>(m.month));
        p.setpagearg2(page, static_cast<Integer>(m.year));
        p.pagefooter(page, row);
        PageEntry& e = p.counted->pages[static_cast<std::size_t>(p.pagecount())];
        if (e.first > e.last) {
            e.first = 1;
        }
    };
    // Looked up once: every page of every month heads its days with them.
    const std::array<QString, 8> heads = weekheads(userlocale());
    bool firstmonth = true;
    for (const ReportMonth& m : months) {
        if (p.counting && !firstmonth) {
            p.pagehead = nullptr;
            p.newpage(page);  // every month starts on a new page
        }
        firstmonth = false;
        const Units u = units(p, m);
        const QString title = monthtitle(m);
        double gridtop = 0;
        // What starts every page of the month, the first and every continued one: the full
        // header, the headings and the rule under them.
        auto top = [&](Integer) {
            p.makeheader(title, 1);
            if (runstate == 2) {
                return;
            }
            gridtop = t.CurrentY();
            attheads(p, u, m, heads);
            rule(p);
            t.EndLine();
        };
        p.makeheader(title, 1);
        if (runstate == 2 || p.yield()) {
            return;
        }
        gridtop = t.CurrentY();
        attheads(p, u, m, heads);
        rule(p);
        t.EndLine();
        p.pagehead = top;
        Integer pagestart = first;
        for (Integer i = first; i <= last; ++i) {
            if (p.yield()) {
                p.pagehead = nullptr;
                return;
            }
            p.curindex = i;
            const double rowtop = t.CurrentY();
            monthrow(p, u, m, p.student(i));
            rule(p);
            t.EndLine();
            // The row that ran below the bottom opens the next page: this page ends above it, and
            // it is counted again on the next one, under the headings, as that page draws it.
            if (p.counting && t.CurrentY() > p.snap.pagebottom && i > pagestart) {
                t.setCurrentY(rowtop);
                closepage(m, i);
                p.newpage(page);
                if (runstate == 2) {
                    p.pagehead = nullptr;
                    return;
                }
                pagestart = i;
                --i;
            }
        }
        p.curindex = static_cast<Integer>(last + 1);
        if (p.counting) {
            closepage(m, p.curindex);
        } else {
            p.pagefooter(page, p.curindex);
            verticalrules(p, u, m, gridtop, t.CurrentY());
        }
    }
    p.pagehead = nullptr;
}

bool monthattendfile(const ReportRun& run, const std::string& path, Integer)
{
    const ClassRec& c = *run.snap.cls;
    const Integer mode = run.snap.nameid;
    const FileColumns f = filecolumns(mode);
    const QLocale names = filelocale();
    const std::array<QString, 8> heads = weekheads(names);
    TextWriter w;
    for (const ReportMonth& m : filemonths(run)) {
        w.tab(30);
        w.line(toclass(monthtitle(m, names)));
        monthgridhead(w, m, mode, heads);
        for (int i = 1; i <= c.nstudents; ++i) {
            const StudentRec& s = c.students[static_cast<std::size_t>(i)];
            switch (mode) {
            case 57: w.print(name(s)); w.tab(35); break;
            case 68: w.print(name(s)); w.tab(35); w.print(s.id); break;
            case 73: w.print(s.id); break;
            default: w.print(s.id); w.tab(16); w.print(name(s)); break;
            }
            for (int d = 1; d <= m.days; ++d) {
                w.tab(f.s + 3 * (d - 1));
                w.print("|");
                w.print(monthcode(s, m, d));
            }
            const std::array<int, 7> n = totalcolumns(monthcounts(s, m));
            std::array<std::string, 7> texts;
            for (std::size_t k = 0; k < 7; ++k) {
                texts[k] = "|" + numtext(static_cast<long long>(n[k]));
            }
            sevencols(w, f.s + 3 * m.days, texts);
            w.line(std::string(static_cast<std::size_t>(f.r), '_'));
        }
        w.endline();
    }
    return savereportfile(path, w.bytes());
}

bool monthattendhtml(const ReportRun& run, const std::string& path, Integer)
{
    const ClassRec& c = *run.snap.cls;
    const Integer mode = run.snap.nameid;
    const std::string classname = htmltext(classfilename(c.filepath));
    if (classname.empty()) {
        // A class never saved has no name to give the page: no file.
        fileerrorbox(QString::fromStdString(errordescription(52)), mb::OKOnly);
        return false;
    }
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\r\n"; };
    line("<html>");
    line("<head>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    line("<title>" + classname + "</title>");
    line("</head>");
    line("<body>");
    line("<Font Size = 3 Font FACE = Courier New>");
    const char* const totals[7] = {
        "<TD rowspan = 2> A  B  S</TD>",   "<TD rowspan = 2> C  U  T </TD>",
        "<TD rowspan = 2> E  X  C </TD>",  "<TD rowspan = 2> S  P  A </TD>",
        "<TD rowspan = 2> N  O  T</TD>",   "<TD rowspan = 2> L  A  T </TD>",
        "<TD rowspan = 2> T  0  T</TD>"};
    const std::string namehead = "<TD  COLSPAN =  70 > Student Name </TD>";
    const std::array<QString, 8> heads = weekheads(userlocale());
    for (const ReportMonth& m : filemonths(run)) {
        line("<TABLE BORDER = 1 CELLPADDING = 2 CELLSPACING = 2 width = 100%>");
        line("<CAPTION> " + htmltext(monthtitle(m)) + "  " + classname + " </CAPTION>");
        line("<TR ALIGN = LEFT >");
        line(std::string("<TD COLSPAN = ") + (mode == 57 ? "70" : mode == 73 ? "20" : "90") + ">");
        for (int d = 1; d <= m.days; ++d) {
            line("<TD font size = 1>" + htmltext(dayhead(heads, m.firstday + d - 1)) + "</TD>");
        }
        for (const char* s : totals) {
            line(s);
        }
        line("</TR>");
        line("<TR>");
        if (mode == 57 || mode == 68) {
            line(namehead);
        }
        if (mode != 57) {
            line("<TD COLSPAN = 20> Student ID </TD>");
        }
        if (mode != 57 && mode != 68 && mode != 73) {
            line(namehead);
        }
        for (int d = 1; d <= m.days; ++d) {
            line("<TD font size = 3 >" + std::to_string(d) + "</TD>");
        }
        line("</TR>");
        for (int i = 1; i <= c.nstudents; ++i) {
            const StudentRec& s = c.students[static_cast<std::size_t>(i)];
            const std::string namecell = "<TD COLSPAN = 70>" + htmltext(trim(s.lastname)) + ", " +
                                         htmltext(rtrim(s.firstname)) + "</TD>";
            line("<TR>");
            if (mode == 57 || mode == 68) {
                line(namecell);
            }
            if (mode != 57) {
                line("<TD COLSPAN = 20 >" + htmltext(s.id) + "</TD>");
            }
            if (mode != 57 && mode != 68 && mode != 73) {
                line(namecell);
            }
            for (int d = 1; d <= m.days; ++d) {
                const std::string_view code = monthcode(s, m, d);
                line("<TD>" + (code.empty() ? std::string("&nbsp") : htmltext(code)) + "</TD>");
            }
            const std::array<int, 7> n = totalcolumns(monthcounts(s, m));
            for (std::size_t k = 0; k < 7; ++k) {
                line((k == 0 ? "<TD >" : "<TD>") + numtext(static_cast<long long>(n[k])) + "</TD>");
            }
            line("</TR>");
        }
        // Each month's table is closed, so the file reads as one table per month.
        line("</table>");
    }
    line("</body></html>");
    return savereportfile(path, out);
}

// ---- the register's Print -----------------------------------------------------------------------------

bool printattendmonth(const ClassRec& shown, int month, int year, PrintTarget& paper)
{
    Printer& pr = printer();
    const FontSpec font = pr.font();
    const int orient = pr.Orientation();
    const int paperwas = pr.PaperSize();
    previewing = 0;
    pr.setOrientation(orientlandscape);
    pr.setFontName(QStringLiteral("Times New Roman"));
    pr.setFontSize(9);
    MeasureTarget picpreview;
    pagesetup(picpreview, false, std::round(pr.Width()), std::round(pr.Height()));
    reportcode = 100;
    RunChoice choice;
    choice.frommonth = choice.tomonth = static_cast<Integer>(month);
    choice.fromyear = choice.toyear = static_cast<Integer>(year);
    std::shared_ptr<ReportRun> run = beginrun(100, choice);
    // The month as the register shows it, and no title: none was asked for this printout.
    run->snap.cls = std::make_shared<const ClassRec>(shown);
    run->snap.byslot[static_cast<std::size_t>(run->snap.slot)] = run->snap.cls;
    run->snap.title.clear();
    runstate = 1;
    Integer page = 1;
    countpart(*run, 1, shown.nstudents, page);
    endcount(run);
    bool done = true;
    for (int n = 1; n <= run->pagecount(); ++n) {
        if (n > 1) {
            paper.NewPage();
        }
        printpage(*run, paper, static_cast<Integer>(n));
        if (runstate == 2 || (paper.isprinter() && pr.failed())) {
            paper.KillDoc();  // cancelled during this page: nothing more goes out
            done = false;
            break;
        }
    }
    endprint(paper);
    pr.setfont(font);
    pr.setOrientation(orient);
    pr.setPaperSize(paperwas);
    return done;
}

bool printattendmonth(const ClassRec& shown, int month, int year)
{
    return printattendmonth(shown, month, year, printer());
}

void addmonthattendreports(std::map<Integer, ReportDef>& table)
{
    table[8] = ReportDef{.page = monthattendpage, .replay = Replay::Rows, .write = monthattendfile,
                         .html = monthattendhtml};
    // The register's month: the same pages, printed straight away, with no files.
    table[100] = ReportDef{.page = monthattendpage, .replay = Replay::Rows};
}

}  // namespace tw
