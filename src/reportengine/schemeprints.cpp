#include "reportengine/schemeprints.h"

#include <algorithm>

#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

enum class Kind { Weights, Points, Percents };

void headings(PrintTarget& t, Kind kind)
{
    auto at = [&t](int col, const char* text) {
        if (col > 0) {
            t.TabOnLine(col);
        }
        t.Print(text, false);
    };
    t.setFontBold(true);
    switch (kind) {
    case Kind::Weights:
        at(7, "NAME"); at(52, "Types"); at(60, "OLD WTS."); at(72, "NEW WTS.");
        t.EndLine();
        break;
    case Kind::Points:
        at(7, "NAME"); at(52, "Types"); at(60, "MAX PTS."); at(72, "COUNT IN");
        t.EndLine();
        at(72, "TOTAL PTS.");
        t.EndLine();
        t.EndLine();
        break;
    case Kind::Percents:
        at(0, "NAME"); at(42, "Types"); at(50, "# of "); at(58, "OLD %"); at(70, "NEW %");
        t.EndLine();
        at(50, "Items");
        t.EndLine();
        t.EndLine();
        break;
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
    headings(t, kind);
    const ClassRec& c = p.cls();
    const int rows = kind == Kind::Percents ? 26 : c.ntitles;
    const bool spaced = kind != Kind::Points;
    for (int i = 1; i <= rows; ++i) {
        if (p.yield()) {
            return;
        }
        double th = t.TextHeight("A");
        double y = t.CurrentY();
        if (kind == Kind::Percents) {
            // The row's number, whole, and its type, cut before the next column.
            const QString number = fromclass(printednumber(i));
            t.Print(number, false);
            t.PrintCut(cell(i, 0).trimmed(), t.tabx(45), false);
            t.TabOnLine(45); t.Print(cell(i, 2), false);
            t.TabOnLine(53); t.Print(cell(i, 3), false);
            t.TabOnLine(61); t.Print(cell(i, 4), false);
            t.TabOnLine(74); t.Print(cell(i, 5));
        } else {
            t.Print(fromclass(printednumber(i)), false);
            t.TabOnLine(6);
            if (static_cast<std::size_t>(i) < c.titles.size()) {
                t.PrintCut(fromclass(rtrim(c.titles[static_cast<std::size_t>(i)].title)), t.tabx(57), false);
            }
            t.TabOnLine(57); t.Print(cell(i, 1), false);
            t.TabOnLine(67); t.Print(cell(i, 2), false);
            t.TabOnLine(79); t.Print(cell(i, 3));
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
