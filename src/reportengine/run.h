// The report run and page model: a counting run lays a report out once on a measuring page and
// records where each page starts; any page is then drawn again on demand, on the preview or the
// printer, from the run's snapshot and that page's entry. Layouts never know which target they
// draw on.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/records.h"
#include "platform/printtarget.h"

namespace tw {

// What a run reads, captured once when it starts, so that a page replays the same way however
// often and in whatever order it is drawn.
struct RunSnapshot {
    Integer reportcode = 0;
    Text title;                 // the teacher's title (msgtext)
    QString date;               // header date, taken once per run ("12-14-2026")
    PrintOptions options;
    Integer printmode = 0;
    Integer nameid = 68;
    Integer student = 0;        // curindex at the start: the student of the one-student reports
    PageGeometry geometry;      // the printer's sheet with the margins applied
    FontSpec font;              // the printer's font
    unsigned forecolor = 0;
    std::int32_t pagewidth = 0;
    std::int32_t pagebottom = 0;
    std::shared_ptr<const ClassRec> cls;  // the class as it was counted
};

// One page of the page map, with what the engine needs to start it again.
struct PageEntry {
    Integer first = 0, last = 0, student = 0;
    FontSpec font;          // the font the page started with
    double footery = 0;     // where its footer went in the counting run
};

struct ReportRun {
    RunSnapshot snap;
    std::vector<PageEntry> pages;  // entries 1..pagecount(); entry 0 unused
    std::vector<Integer> arg1, arg2;  // the report's own page values (pagearg1, pagearg2)
    int pagecount() const { return static_cast<int>(pages.size()) - 1; }
};

// One drawing pass of a page routine over a target: the counting run, or the replay of a page.
class Pass {
public:
    // A counting pass records into `counted`; a replay (counted null) only reads the run.
    Pass(const ReportRun& run, PrintTarget& target, ReportRun* counted = nullptr);

    PrintTarget& t;
    const ReportRun& run;
    const RunSnapshot& snap;
    ReportRun* const counted;
    const bool counting;
    Integer curindex = 0;        // the student (or row) being drawn
    Integer studentstart = 0;    // -1: the next counting footer records 1 as the page's first row
    std::int32_t blockheight = 0;
    // In a counting run, what starts every page after the first, exactly as the replay of that
    // page starts it (header and headings), so a replayed page never draws more than was counted.
    std::function<void(Integer page)> pagehead;

    const ClassRec& cls() const { return *snap.cls; }
    const StudentRec& student(int i) const { return cls().students[static_cast<std::size_t>(i)]; }

    void makeheader(const QString& title, Integer page);
    // Fit test for a block of `blockheight` lines (plus the comment allowance) for `curindex`.
    void checkspace(Integer& page);
    void pagefooter(Integer& page, Integer row);
    void newpage(Integer& page);
    // Closes the page being counted without a footer (a report that is always one page).
    void closepage();
    // Lets the message loop run now and then; true when the teacher cancelled.
    bool yield();

private:
    int blocksonpage_ = 0;
};

// ---- the run protocol ----------------------------------------------------------------------
// The title prompt: empties the page map and asks for the printout's title; runstate is 1
// (Continue, msgtext holds the title) or 2 (Cancel).
void startprint();
// Page set-up: the printer's margins and coordinate origin, pagewidth and pagebottom; a page
// picture (isprinter false) gets the printer's sheet, font and colour and is cleared.
void pagesetup(PrintTarget& target, bool isprinter, double width, double height);
// Ends a run drawn straight onto the printer: end of document, paper and orientation restored,
// the progress window closed. Any other target: nothing.
void endprint(PrintTarget& target);

// A snapshot of the current state for report `code` (after pagesetup on the measuring page).
std::shared_ptr<ReportRun> beginrun(Integer code);
// The counting run of the run's report on a measuring page; fills its page map, copies it to
// the page-map globals and makes it the current run. False when the report has no routine.
bool countrun(const std::shared_ptr<ReportRun>& run);
// Sets up, snapshots and counts in one step (sort the roster first, as a run does).
std::shared_ptr<ReportRun> runreport(Integer code);
// The run whose pages printpage(target, page) draws.
std::shared_ptr<ReportRun> currentrun();
void setcurrentrun(std::shared_ptr<ReportRun> run);

// Draws page `page` of the run on the target. A code with no page routine draws nothing.
void printpage(const ReportRun& run, PrintTarget& target, Integer page);
void printpage(PrintTarget& target, Integer page);
// Prints pages from..to of the run on the printer, one document; stops on a cancel.
// Returns false when the printer could not start the job or the run was cancelled.
bool printrun(const ReportRun& run, int from, int to);

// ---- reports -----------------------------------------------------------------------------
// What the engine knows of one report code: its counting call (page 1, the whole range), the
// replay of one page from the map, and its text writer (path, page shown) -> written.
struct ReportDef {
    std::function<void(Pass&)> count;
    std::function<void(Pass&, Integer page)> draw;
    std::function<bool(const std::string& path, Integer page)> write;
};
const ReportDef* reportdef(Integer code);
// The text writer of a report code; false when it has none or the file failed.
bool writereport(Integer code, const std::string& path, Integer page = 1);

// The header's wait on a printer is over once the whole second (seconds since midnight) moved on
// from `start`, or the clock wrapped past midnight.
bool waitover(int start, int now);

// The header date of a run (the system date, two-digit month and day, four-digit year).
QString headerdate();

}  // namespace tw
