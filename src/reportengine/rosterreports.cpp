#include "reportengine/rosterreports.h"

#include <optional>

#include "core/globals.h"
#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }
Text name(const StudentRec& s) { return Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname)); }
Text field(const Text& s) { return Text(trim(s)); }

// The roster's columns in twips: where the row's first text (name or ID) starts, the bar and the
// text after it, and the notes. A column after IDs starts a blank past the widest ID, so every
// ID prints whole and the rows stay straight; a name is cut before the column after it.
struct RosterColumns {
    double first = 0, bar = 0, after = 0, notes = 0, notehead = 0;
    RosterColumns(const Pass& p, Integer nameid)
    {
        const PrintTarget& t = p.t;
        first = t.tabx(6);
        const double notesw = t.TextWidth(QStringLiteral("NOTES"));
        const double idw = widestid(p);
        // The grid form's notes hold one box at least.
        const double notesroom =
            std::max(notesw, p.snap.reportcode == 23 ? t.TextWidth(QStringLiteral("        |")) : 0.0);
        // The columns from the first on, each with the width of what prints whole in it (0: a
        // name, cut before the next): the notes end inside the right margin, the columns before
        // them moved left where needed, and a column after IDs starts a blank past the widest.
        std::vector<double> x, wide;
        switch (nameid) {
        case 57:
            x = {first, t.tabx(44)};
            wide = {0, notesroom};
            notehead = t.tabx(60);
            break;
        case 73:
            x = {first, t.tabx(25)};
            wide = {idw, notesroom};
            notehead = t.tabx(44);
            break;
        case 68:
            x = {first, t.tabx(44), t.tabx(46), t.tabx(61)};
            wide = {0, t.TextWidth(QStringLiteral("|")), idw, notesroom};
            notehead = t.tabx(71);
            break;
        default:
            x = {first, t.tabx(22), t.tabx(61)};
            wide = {idw, 0, notesroom};
            notehead = t.tabx(71);
            break;
        }
        fitcolumns(x, wide, p.snap.pagewidth, t.blankwidth());
        first = x.front();
        notes = x.back();
        if (nameid == 68) {
            bar = x[1];
            after = x[2];
        } else if (nameid != 57 && nameid != 73) {
            after = x[1];
        }
        // The notes' heading ends inside the right margin, over the notes.
        notehead = std::max(notes, std::min(notehead, p.snap.pagewidth - notesw));
    }
};

void rosterheadings(PrintTarget& t, Integer nameid, const RosterColumns& k)
{
    auto at = [&t](double x, const char* text) {
        t.Column(x);
        t.Print(text, false);
    };
    switch (nameid) {
    case 57: at(k.first, "NAME"); at(k.notehead, "NOTES"); break;
    case 73: at(k.first, "ID"); at(k.notehead, "NOTES"); break;
    case 68: at(k.first, "NAME"); at(k.bar, "ID"); at(k.notehead, "NOTES"); break;
    default: at(k.first, "ID"); at(k.after, "NAME"); at(k.notehead, "NOTES"); break;
    }
    t.EndLine();
    t.EndLine();
}

// The class information's label/value lines.
struct InfoLine {
    const char* label;
    Text ClassHeaderRec::*value;
};
constexpr InfoLine infolines[] = {
    {"School", &ClassHeaderRec::school},
    {"Class Designation", &ClassHeaderRec::description},
    {"Teacher's Name", &ClassHeaderRec::teacher},
    {"Term Start Date", &ClassHeaderRec::termstart},
    {"Term End Date", &ClassHeaderRec::termend},
    {"Time/Period", &ClassHeaderRec::timeperiod},
    {"Room Number", &ClassHeaderRec::room},
};

}  // namespace

void rosterpage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const bool grid = p.snap.reportcode == 23;
    // The columns in the font the rows print in (the header may leave 12 points at 11.99).
    std::optional<RosterColumns> columns;
    auto head = [&](Integer pg) {
        p.makeheader(grid ? rostergridtitle : rostertitle, pg);
        if (!columns) {
            columns.emplace(p, p.snap.nameid);
        }
        if (runstate != 2) {
            rosterheadings(t, p.snap.nameid, *columns);
        }
    };
    head(page);
    const RosterColumns& k = *columns;
    p.pagehead = head;
    if (runstate == 2) {
        return;
    }
    double x = 0;
    for (Integer i = first; i <= last; ++i) {
        if (p.yield()) {
            return;
        }
        const StudentRec& s = p.student(i);
        if (i + 8 <= last) {
            // A long roster does not fit the cache: ask for a later row's texts ahead of time.
            const StudentRec& ahead = p.student(i + 8);
            __builtin_prefetch(ahead.lastname.data());
            __builtin_prefetch(ahead.firstname.data());
            __builtin_prefetch(ahead.id.data());
        }
        double th = t.TextHeight("A");
        double y = t.CurrentY();
        t.Print(q(printednumber(i)), false);
        t.Column(k.first);
        switch (p.snap.nameid) {
        case 57:
            t.PrintCut(q(name(s)), k.notes, false);
            break;
        case 73:
            t.Print(q(s.id), false);
            break;
        case 68:
            t.PrintCut(q(name(s)), k.bar, false);
            t.Column(k.bar); t.Print("|", false);
            t.Column(k.after); t.Print(q(s.id), false);
            break;
        default:
            t.Print(q(s.id), false);
            t.Column(k.after); t.PrintCut(q("|" + name(s)), k.notes, false);
            break;
        }
        t.Column(k.notes);
        if (grid) {
            // Empty boxes of eight blanks and a bar, each whole inside the right margin.
            const QString box = QStringLiteral("        |");
            const double boxw = t.TextWidth(box);
            while (t.CurrentX() + boxw <= p.snap.pagewidth + 0.001) {
                t.Print(box, false);
            }
        } else {
            t.Line(0, y, p.snap.pagewidth, y);
        }
        x = t.CurrentX();
        t.Line(0, y, x, y);
        t.EndLine();
        t.setCurrentY(y + 1.05 * th);
        // The page closes after the row just drawn, so that its replay draws exactly the rows
        // counted on it (and the last page no more than was counted there).
        if (p.counting && t.CurrentY() + 2 * th > p.snap.pagebottom && i < last) {
            t.EndLine();
            p.pagefooter(page, static_cast<Integer>(i + 1));
            p.newpage(page);
        }
    }
    t.Line(0, t.CurrentY(), x, t.CurrentY());
    t.EndLine();  // the rule leaves the position at its end: one line down is an empty line
    p.pagefooter(page, static_cast<Integer>(last + 1));
}

ContactColumns::ContactColumns(const Pass& p, Integer from, Integer to)
{
    const PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    // The name is cut before the ID; the ID prints whole and the date of birth stands a blank past
    // the widest of them; where the date would pass the right margin it moves left to end at it.
    const int upto = std::min<int>({to, c.nstudents, static_cast<int>(c.students.size()) - 1});
    const auto measure = [&] {
        const ClassTextMeasure cm(t.font());
        std::vector<double> w = {0, 0, 0, 0};
        for (int i = std::max<int>(from, 1); i <= upto; ++i) {
            const StudentRec& s = p.student(i);
            w[0] = std::max(w[0], cm.width(rtrim(s.id)));
            w[1] = std::max(w[1], cm.width(trim(s.birthdate)));
            w[2] = std::max(w[2], cm.width(trim(s.phone)));
            w[3] = std::max(w[3], cm.width(trim(s.workphone)));
        }
        return w;
    };
    // The whole class's widths are measured once a run, not on every page.
    const std::vector<double> w =
        from <= 1 && upto == c.nstudents ? p.classwidths("contact", measure) : measure();
    double idw = w[0], dobw = w[1];
    idw += t.TextWidth(QStringLiteral("ID: "));
    dobw += t.TextWidth(QStringLiteral("D.O.B.: "));
    std::vector<double> x = {0, t.tabx(39), t.tabx(55)};
    fitcolumns(x, {0, idw, dobw}, p.snap.pagewidth, t.blankwidth());
    id = x[1];
    dob = x[2];
    // The work phone keeps its tab unless it would pass the right margin; where it would then
    // stand on the home phone it goes on a line of its own.
    const double homew = t.TextWidth(QStringLiteral("Home Phone: ")) + w[2];
    const double workw = t.TextWidth(QStringLiteral("Parent's Work Phone: ")) + w[3];
    std::vector<double> phones = {0, t.tabx(35)};
    fitcolumns(phones, {homew, workw}, p.snap.pagewidth, t.blankwidth());
    workbelow = phones[1] < homew + t.blankwidth() - 0.001;
    work = workbelow ? 0 : phones[1];
}

namespace {

// A labelled line whose value may be longer than the line: the value goes on under itself,
// broken after a blank where it has one, so none of it passes `right` and none is lost.
void printwrapped(PrintTarget& t, const QString& label, QString value, double right)
{
    t.Print(label, false);
    const double x = t.CurrentX();
    for (;;) {
        QString part = t.cut(value, x, right);
        if (part.size() >= value.size() || part.isEmpty()) {
            t.Print(value);
            return;
        }
        const qsizetype blank = part.lastIndexOf(QLatin1Char(' '));
        if (blank > 0) {
            part = part.left(blank);
        }
        t.Print(part);
        value = value.mid(part.size()).trimmed();
        t.setCurrentX(x);
    }
}

}  // namespace

void contactblock(Pass& p, Integer student, const ContactColumns& k)
{
    PrintTarget& t = p.t;
    const StudentRec& s = p.student(student);
    t.PrintCut(q(name(s)), k.id, false);
    t.Column(k.id); t.Print(q("ID: " + s.id), false);
    t.Column(k.dob); t.Print(q("D.O.B.: " + field(s.birthdate)));
    t.Print(q("Home Phone: " + field(s.phone)), k.workbelow);
    t.Column(k.work); t.Print(q("Parent's Work Phone: " + field(s.workphone)));
    printwrapped(t, QStringLiteral("E-Mail Address: "), q(field(s.email)), p.snap.pagewidth);
    printwrapped(t, QStringLiteral("Parent's Name: "), q(field(s.parent)), p.snap.pagewidth);
    printwrapped(t, QStringLiteral("Address: "), q(field(s.address)), p.snap.pagewidth);
    t.Print(q(field(s.city)), false);
    t.TabOnLine(30); t.Print(q(field(s.state)), false);
    t.TabOnLine(40); t.Print(q(field(s.zip)));
    t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
    t.EndLine();
}

void contactclasspage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    auto head = [&](Integer pg) { p.makeheader(contacttitle, pg); };
    head(page);
    p.pagehead = head;
    const ContactColumns k(p, 1, p.cls().nstudents);
    for (Integer i = first; i <= last; ++i) {
        if (p.yield()) {
            return;
        }
        p.curindex = i;
        contactblock(p, i, k);
        if (p.counting && t.CurrentY() > p.snap.pagebottom - 10 * t.TextHeight("A") && i < last) {
            p.pagefooter(page, static_cast<Integer>(i + 1));
            p.newpage(page);
        }
    }
    p.pagefooter(page, static_cast<Integer>(last + 1));
}

void contactonepage(Pass& p, Integer student, Integer, Integer& page)
{
    p.makeheader(contacttitle, page);
    if (p.yield()) {
        return;
    }
    p.curindex = student;
    if (p.curindex < 1 || p.curindex > p.cls().nstudents) {
        return;
    }
    contactblock(p, p.curindex, ContactColumns(p, p.curindex, p.curindex));
    p.pagefooter(page, p.curindex);
}

void classinfopage(Pass& p)
{
    PrintTarget& t = p.t;
    p.makeheader(classinfotitle, 1);
    if (runstate == 2) {
        return;
    }
    t.EndLine();
    bool firstline = true;
    for (const InfoLine& l : infolines) {
        if (!firstline) {
            t.EndLine();
        }
        firstline = false;
        t.Print(l.label, false);
        t.TabOnLine(30);
        t.Print(q(p.cls().*l.value));
    }
}

// ---- text writers ----------------------------------------------------------------------------

bool rosterfile(const ReportRun& run, const std::string& path)
{
    const ClassRec& c = *run.snap.cls;
    const Integer nameid = run.snap.nameid;
    TextWriter w;
    w.tab(20);
    w.line("Class Roster");
    w.endline();
    auto at = [&w](int col, const char* text) {
        w.tab(col);
        w.print(text);
    };
    switch (nameid) {
    case 57: at(6, "NAME"); at(35, "NOTES"); break;
    case 73: at(6, "ID"); at(35, "NOTES"); break;
    case 68: at(7, "NAME"); at(35, "ID"); at(60, "NOTES"); break;
    default: at(6, "ID"); at(25, "NAME"); at(60, "NOTES"); break;
    }
    w.endline();
    w.endline();
    const bool narrow = nameid == 57 || nameid == 73;
    const std::string rule =
        run.snap.reportcode == 23
            ? (narrow ? std::string(33, '_') + "|______|______|______|______|______|______|______|______|"
                      : std::string(42, '_') + "|______|______|______|______|______|______|______|")
            : std::string(77, '_');
    for (int i = 1; i <= c.nstudents; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        w.printnum(i);
        switch (nameid) {
        case 57: w.tab(6); w.print(name(s)); break;
        case 73: w.tab(6); w.print(s.id); break;
        case 68: w.tab(6); w.print(name(s)); w.tab(35); w.print(s.id); break;
        default: w.tab(6); w.print(s.id); w.tab(22); w.print(name(s)); break;
        }
        w.tab(6);
        w.line(rule);
        w.endline();
    }
    return savereportfile(path, w.bytes());
}

bool contactfile(const ReportRun& run, const std::string& path, Integer page)
{
    const ClassRec& c = *run.snap.cls;
    TextWriter w;
    w.tab(20);
    w.line(contacttitle);
    w.endline();
    w.endline();
    std::vector<Integer> students;
    if (run.snap.reportcode == 21) {
        students = writtenstudents(run, page);
    } else {
        for (int i = 1; i <= c.nstudents; ++i) {
            students.push_back(static_cast<Integer>(i));
        }
    }
    for (Integer i : students) {
        if (i < 1 || i > c.nstudents) {
            continue;
        }
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        w.print(name(s));
        w.tab(39); w.print("ID: " + s.id);
        w.tab(55); w.line("D.O.B.: " + field(s.birthdate));
        w.print("Home Phone: " + field(s.phone));
        w.tab(35); w.line("Parent's Work Phone: " + field(s.workphone));
        w.line("E-Mail Address: " + field(s.email));
        w.line("Parent's Name: " + field(s.parent));
        w.line("Address: " + field(s.address));
        w.print(field(s.city));
        w.tab(30); w.print(field(s.state));
        w.tab(40); w.line(field(s.zip));
        w.line(std::string(77, '_'));
        w.endline();
    }
    return savereportfile(path, w.bytes());
}

bool classinfofile(const ReportRun& run, const std::string& path)
{
    const ClassRec& c = *run.snap.cls;
    TextWriter w;
    w.tab(20);
    w.line(classinfotitle);
    w.endline();
    bool firstline = true;
    for (const InfoLine& l : infolines) {
        if (!firstline) {
            w.endline();
        }
        firstline = false;
        w.print(l.label);
        w.tab(30);
        w.line(c.*l.value);
    }
    return savereportfile(path, w.bytes());
}

// ---- registration ----------------------------------------------------------------------------

void addrosterreports(std::map<Integer, ReportDef>& table)
{
    auto roster = [](const ReportRun& run, const std::string& path, Integer) {
        return rosterfile(run, path);
    };
    table[19] = ReportDef{.page = rosterpage, .replay = Replay::Rows, .write = roster};
    table[23] = ReportDef{.page = rosterpage, .replay = Replay::Rows, .write = roster};
    table[20] = ReportDef{.page = contactclasspage, .replay = Replay::Rows, .write = contactfile};
    // One student per counting call; a replay gets the page's student.
    table[21] = ReportDef{.page = contactonepage, .replay = Replay::Student, .write = contactfile};
    // Always one page, the full header whatever page is asked for; no footer.
    table[22] = ReportDef{
        .page = [](Pass& p, Integer, Integer, Integer&) {
            classinfopage(p);
            p.closepage();
        },
        .replay = Replay::Rows,
        .write = [](const ReportRun& run, const std::string& path, Integer) {
            return classinfofile(run, path);
        }};
}

}  // namespace tw
