// The roll-book reports: every student's mark under every grade column of the run's work grid,
// the columns in blocks as wide as the page allows; report 3 heads them with the codes, report 4
// with the full titles turned upward. Text writer for both, an HTML table for report 3.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

// A display text of the work grid split at its first "&" (the ID and name modes 68 and 82):
// the text before it and the text after it; no "&": the whole text and nothing.
void splitcell(std::string_view text, Text& before, Text& after);
// A sort-key text as the dates row shows it. A date (three runs of digits with nothing but
// blanks before them, a separator between them, anything after them: the form's own "г.")
// loses its year and the separator beside it: a run of three or more digits is the year, else
// a two-digit year stands at the end the user's short date form puts it when the two runs left
// there make a day and a month, in either order (after a year first: a month, then a day), else
// at the other end ("2025-09-19" 09-19, "19.09.2025" 19.09, "9/15/08" 9/15, and "10/13/98"
// 10/13 under a day-first form). Any other text ("Unit 4 9/1") keeps what is before its last
// "/", else its last ".", else its first two characters (a type code, the two blanks of no
// order).
Text cutkey(std::string_view key);
// The cut of each column's text in row 1 of the grid (right-trimmed), the run's dates row:
// cut once when a roll-book run begins, never per page.
RollKeys rollkeys(const WorkGrid& g);

// The page routine of 3 and 4 (run.h): counting lays out rows 1..the grid's last row, block
// after block; a replay draws its page's rows under its page's column block
// (pagearg1..pagearg2).
void rollbookpage(Pass& p, Integer first, Integer last, Integer& page);
// Report 4's turned headings of the page's column block, in a band `bandheight` high from
// `bandtop`: each from 120 twips above the band's foot upward, cut at the band's top.
void rotatedheads(Pass& p, Integer page, double bandheight, double bandtop, double colw,
                  double namew);

bool rollbookfile(const ReportRun& run, const std::string& path);
bool rollbookhtml(const ReportRun& run, const std::string& path);

void addrollbookreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
