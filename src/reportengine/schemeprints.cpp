#include "reportengine/schemeprints.h"

#include <QStringList>

#include <algorithm>

#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

enum class Kind { Weights, Points, Percents };

// The printout's columns: the name (cut before the next column), then three or four columns of
// the grid, each with its heading's tab column and its rows' tab column. Each stays at its place
// unless a wider text before it or the right margin moves it.
struct SchemeColumns {
    std::vector<QStringList> heads;  // per column, its heading lines (an empty text: none)
    std::vector<int> cells;          // per column after the name, the grid column its rows show
    TableColumns k;
    SchemeColumns(PrintTarget& t, Kind kind, int rows, const GridCells& cell, double right)
    {
        struct Col {
            int head, row, cell;
            QStringList text;
        };
        std::vector<Col> cols;
        switch (kind) {
        case Kind::Weights:
            cols = {{7, 6, 0, {"NAME"}}, {52, 57, 1, {"Types"}}, {60, 67, 2, {"OLD WTS."}},
                    {72, 79, 3, {"NEW WTS."}}};
            break;
        case Kind::Points:
            cols = {{7, 6, 0, {"NAME"}}, {52, 57, 1, {"Types"}}, {60, 67, 2, {"MAX PTS."}},
                    {72, 79, 3, {"COUNT IN", "TOTAL PTS."}}};
            break;
        case Kind::Percents:
            cols = {{1, 1, 0, {"NAME"}}, {42, 45, 2, {"Types"}}, {50, 53, 3, {"# of ", "Items"}},
                    {58, 61, 4, {"OLD %"}}, {70, 74, 5, {"NEW %"}}};
            break;
        }
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const Col& col = cols[c];
            heads.push_back(col.text);
            if (c == 0) {
                k.addcut(t.tabx(col.head));
                continue;
            }
            cells.push_back(col.cell);
            t.setFontBold(true);
            double head = 0;
            for (const QString& h : col.text) {
                head = std::max(head, t.TextWidth(h));
            }
            t.setFontBold(false);
            double row = 0;
            for (int i = 1; i <= rows; ++i) {
                row = std::max(row, t.TextWidth(cell(i, col.cell)));
            }
            k.add(t.tabx(col.head), t.tabx(col.row), head, row);
        }
        k.fit(t, right);
    }
};

void headings(PrintTarget& t, const SchemeColumns& k)
{
    t.setFontBold(true);
    for (int line = 0; line < 2; ++line) {
        bool any = false;
        for (std::size_t c = 0; c < k.heads.size(); ++c) {
            if (line < k.heads[c].size()) {
                t.Column(k.k.head(static_cast<int>(c)));
                t.Print(k.heads[c][line], false);
                any = true;
            }
        }
        if (any) {
            t.EndLine();
        }
    }
    t.setFontBold(false);
}

// The printout's rows on the printer, one pass: its page routine, counted straight onto the
// target, so each footer adds its page to the page map.
void schemepage(Pass& p, const GridCells& cell, Kind kind, const char* title, Integer& page)
{
    PrintTarget& t = p.t;
    p.makeheader(title, 1);
    if (runstate == 2) {
        return;
    }
    const ClassRec& c = p.cls();
    const int rows = kind == Kind::Percents ? 26 : c.ntitles;
    const SchemeColumns k(t, kind, rows, cell, p.snap.pagewidth);
    headings(t, k);
    if (kind != Kind::Weights) {
        t.EndLine();  // two heading lines and an empty line
    }
    const bool spaced = kind != Kind::Points;
    for (int i = 1; i <= rows; ++i) {
        if (p.yield()) {
            return;
        }
        double th = t.TextHeight("A");
        double y = t.CurrentY();
        const double after = k.k.row(1);
        if (kind == Kind::Percents) {
            // The row's number, whole, and its type, cut before the next column.
            t.Print(fromclass(printednumber(i)), false);
            t.PrintCut(cell(i, 0).trimmed(), after, false);
        } else {
            t.Print(fromclass(printednumber(i)), false);
            t.TabOnLine(6);
            if (static_cast<std::size_t>(i) < c.titles.size()) {
                t.PrintCut(fromclass(rtrim(c.titles[static_cast<std::size_t>(i)].title)), after, false);
            }
        }
        for (std::size_t n = 0; n < k.cells.size(); ++n) {
            t.Column(k.k.row(static_cast<int>(n + 1)));
            t.Print(cell(i, k.cells[n]), n + 1 == k.cells.size());
        }
        t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
        t.EndLine();
        t.setCurrentY(y + 1.05 * th);
        if (y >= p.snap.pagebottom - 5 * th) {
            if (spaced) {
                t.EndLine();
            }
            p.pagefooter(page, p.curindex);
            p.newpage(page);
        }
    }
    if (spaced) {
        t.EndLine();
    }
    p.pagefooter(page, p.curindex);
}

void printscheme_(PrintTarget& t, const GridCells& cell, Kind kind, const char* title)
{
    startprint();
    if (runstate == 2) {
        return;
    }
    runstate = 1;
    auto run = beginrun(0);  // no report code: the header shows no school or teacher
    Integer page = 1;
    countonto(*run, t,
              [&](Pass& p, Integer, Integer, Integer& pg) {
                  p.curindex = curindex;
                  schemepage(p, cell, kind, title, pg);
              },
              1, 1, page);
    if (runstate == 2) {
        t.KillDoc();
        endprint(t);
        return;
    }
    endcount(run);  // the printout's pages are the page map
    endprint(t);
}

void printscheme(PrintTarget& target, const GridCells& cell, Kind kind, const char* title)
{
    // The header and page breaks change the font size as they go; the teacher's font is put
    // back after.
    const FontSpec font = target.font();
    printscheme_(target, cell, kind, title);
    target.setfont(font);
}

}  // namespace

void printweights(PrintTarget& target, const GridCells& cell)
{
    printscheme(target, cell, Kind::Weights, weightstitle);
}

void printpoints(PrintTarget& target, const GridCells& cell)
{
    printscheme(target, cell, Kind::Points, pointstitle);
}

void printpercents(PrintTarget& target, const GridCells& cell)
{
    printscheme(target, cell, Kind::Percents, percentstitle);
}

}  // namespace tw
