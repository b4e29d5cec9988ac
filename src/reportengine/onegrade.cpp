/*
 * Lays out report 10, one grade title's marks for every student, both on pages and as a text file,
 * from the run's work grid. While counting, the page routine records the chosen title as
 * pagearg1(1) and reads it back when drawing. It measures the IDs once per run into
 * run.cellidwidth and fits the columns to the page width in the run's font. Its heading routine
 * goes into p.pagehead so that continuation pages repeat it. The display mode snap.nameid picks
 * the layout: 57 name only, 73 ID only, 68 name then ID, any other value ID then name.
 */
#include "reportengine/onegrade.h"

#include <algorithm>

#include "core/text.h"
#include "core/types.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/rollbook.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }

// The title's heading: its title upper-cased and right-trimmed, a blank, its date as stored.
Text titleline(const ClassRec& c, int item)
{
    const GradeTitleRec& g = c.titles[static_cast<std::size_t>(item)];
    return ucase(rtrim(g.title)) + " " + g.itemdate;
}

bool validtitle(const ClassRec& c, int item)
{
    // The title vector is checked as well as ntitles, so a count larger than the stored titles
    // never indexes past them; item 0 or below is always rejected.
    return item >= 1 && item <= c.ntitles && item < static_cast<int>(c.titles.size());
}

}  // namespace

// With an invalid title the routine returns before any header or footer, so nothing is drawn and
// no page is closed.
void onegradepage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    if (p.counting) {
        p.setpagearg1(1, p.snap.titleindex);
    }
    const int item = p.pagearg1(1);
    if (!validtitle(p.cls(), item)) {
        return;
    }
    const WorkGrid& g = p.snap.grid;
    const Integer mode = p.snap.nameid;
    // Modes 68 and 82 show a display text that splitcell divides in two. The other modes print the
    // cell as a single piece.
    const bool split = mode == 68 || mode == 82;
    const double colw = roundeven(p.snap.charwidth * 4);
    const double namew = roundeven(p.snap.charwidth * 30);
    // Split modes leave four 4-character columns plus the 30-character name before the grade; the
    // other modes leave only the name.
    double markx = split ? colw * 4 + namew : namew;
    // Where the second part of a split display text starts (the ID of 68, the name of 82).
    double second = mode == 68 ? namew : colw * 4;
    // An ID prints whole: the column after the IDs starts a blank past the widest of them, for
    // every row alike; a name is cut before the column after it. The grades end inside the
    // right margin, the columns before them moved left where needed.
    double widest = 0;
    if (mode != 57) {
        // The widest ID is cached on the run, so each page reuses the first page's measure. Grid
        // row 1 is the spare row, so measuring starts at row 2. Each candidate is built with the
        // same prefix its row prints: two blanks for 73, one for 82.
        if (!p.run.cellidwidth) {
            const ClassTextMeasure cm(t.font());
            double most = 0;
            for (int r = 2; r < g.rows; ++r) {
                Text before, after;
                splitcell(rtrim(g.cell(r, 0)), before, after);
                const Text id = mode == 68   ? after
                                : mode == 82 ? " " + before
                                             : "  " + Text(rtrim(g.cell(r, 0)));
                most = std::max(most, cm.width(id));
            }
            p.run.cellidwidth = most;
        }
        widest = *p.run.cellidwidth;
    }
    {
        // In the run's font, so that every page, the first and those that continue in 11.99
        // points, fits alike.
        MeasureTarget runfont;
        runfont.setfont(p.snap.font);
        const double gradew = std::max(markroom(runfont), runfont.TextWidth(QStringLiteral("GRADE")));
        const double blank = runfont.blankwidth();
        double x[] = {0, second, markx};
        // The ID's column gets the widest width: column 0 for 82 and 73, column 1 for 68. A name
        // column gets 0 and is cut at the next column instead.
        double wide[] = {mode == 82 || mode == 73 ? widest : 0, mode == 68 ? widest : 0, gradew};
        if (split) {
            fitcolumns(x, wide, 3, p.snap.pagewidth, blank);
            second = x[1];
        } else {
            // Without a split, the middle column is dropped and the grade column takes its slot,
            // so only two columns are fitted.
            x[1] = markx;
            wide[1] = gradew;
            fitcolumns(x, wide, 2, p.snap.pagewidth, blank);
        }
        markx = x[split ? 2 : 1];
    }
    const QString heading = q(titleline(p.cls(), item));
    auto start = [&](Integer) {
        p.makeheader(heading, 1);
        // Once runstate becomes 2 after the header, the column headings are skipped, and the
        // caller stops too.
        if (runstate == 2) {
            return;
        }
        switch (mode) {
        case 57: t.Print("NAME", false); break;
        case 73: t.Print("ID", false); break;
        case 68:
            t.Print("NAME", false);
            t.Column(second);
            t.Print("ID", false);
            break;
        default:
            t.Print("ID", false);
            t.Column(second);
            t.Print("NAME", false);
            break;
        }
        t.Column(markx);
        t.Print("GRADE");
        t.EndLine();
    };
    start(page);
    p.pagehead = start;
    if (runstate == 2) {
        return;
    }
    const double h = t.TextHeight("A");
    auto row = [&](int r, const Text& text) {
        const double y = roundeven(t.CurrentY());
        if (split) {
            Text before, after;
            splitcell(text, before, after);
            if (mode == 68) {
                // Grid row r holds student r-1, so row 2 prints as "1 " before the name.
                t.PrintCut(q(numtext(r - 1) + " " + before), second, false);
                t.Column(second);
                t.Print(q(after), false);
            } else {
                t.Print(q(" " + before), false);
                t.Column(second);
                t.PrintCut(q(after), markx, false);
            }
        } else if (mode == 73) {
            t.Print(q("  " + text), false);
        } else {
            t.PrintCut(q(numtext(r - 1) + " " + text), markx, false);
        }
        t.Column(markx);
        t.Print(q(trim(g.cell(r, 1))));
        t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
        t.EndLine();
        // The next row starts 1.05 text heights below this row's rounded top, however far EndLine
        // moved the cursor.
        t.setCurrentY(y + h * 1.05);
    };
    int onpage = 0;  // rows laid on the page so far: a row alone on a page stays there
    for (Integer r = first; r <= last; ++r) {
        if (p.yield()) {
            return;
        }
        const Text text(rtrim(g.cell(r, 0)));
        if (text.empty()) {
            continue;
        }
        row(r, text);
        // Only counting moves rows between pages, and onpage > 0 keeps a lone row where it is, so
        // an oversized row cannot loop forever.
        if (p.counting && onpage > 0 && t.CurrentY() >= p.snap.pagebottom + 2 * h) {
            // Two lines below the usual limit: the row opens the next page instead.
            p.pagefooter(page, r);
            p.newpage(page);
            onpage = 0;
            row(r, text);
        }
        ++onpage;
    }
    t.EndLine();
    // last + 1 marks that every row up to last is on this page.
    p.pagefooter(page, static_cast<Integer>(last + 1));
}

bool onegradefile(const ReportRun& run, const std::string& path)
{
    const ClassRec& c = *run.snap.cls;
    // The title comes from arg1[1]. If it is missing or invalid, the file is still saved but
    // empty.
    const int item = run.arg1.size() > 1 ? run.arg1[1] : 0;
    TextWriter w;
    if (validtitle(c, item)) {
        const WorkGrid& g = run.snap.grid;
        const Integer mode = run.snap.nameid;
        w.tab(20);
        w.line(titleline(c, item));
        switch (mode) {
        case 57: w.print("NAME"); w.tab(45); w.line("GRADE"); break;
        case 73: w.print("ID"); w.tab(30); w.line("GRADE"); break;
        case 68: w.print("NAME"); w.tab(43); w.print("ID"); w.tab(63); w.line("GRADE"); break;
        default: w.print("ID"); w.tab(23); w.print("NAME"); w.tab(63); w.line("GRADE"); break;
        }
        w.endline();
        // Student i is grid row i+1, since row 1 is the spare row.
        for (int i = 1; i <= c.nstudents; ++i) {
            const Text text(rtrim(g.cell(i + 1, 0)));
            if (text.empty()) {
                continue;
            }
            Text before, after;
            splitcell(text, before, after);
            switch (mode) {
            case 57: w.print(numtext(i) + " " + text); w.tab(45); break;
            case 73: w.print("  " + text); w.tab(30); break;
            case 68:
                w.print(numtext(i) + " " + before);
                w.tab(40); w.print(after);
                w.tab(63);
                break;
            default:
                w.print(before);
                w.tab(23); w.print(after);
                w.tab(63);
                break;
            }
            w.line(trim(g.cell(i + 1, 1)));
            // Each student's line is followed by a 71-character underline.
            w.line(std::string(71, '_'));
        }
    }
    return savereportfile(path, w.bytes());
}

void addonegradereport(std::map<Integer, ReportDef>& table)
{
    // Report 10 replays by rows, and its file writer ignores the page argument.
    table[10] = ReportDef{.page = onegradepage,
                          .replay = Replay::Rows,
                          .write = [](const ReportRun& run, const std::string& path, Integer) {
                              return onegradefile(run, path);
                          }};
}

}  // namespace tw
