// The report run and page model: a counting run lays a report out once on a measuring page and
// records where each page starts; any page is then drawn again on demand, on the preview or the
// printer, from the run's snapshot and that page's entry. Layouts never know which target they
// draw on.
//
// How a report is written
// -----------------------
// A report is one ReportDef, registered under its code in reports.cpp (each family of layouts
// adds its codes there, as rosterreports.cpp does with addrosterreports):
//
//     table[20] = ReportDef{.page = contactclasspage, .replay = Replay::Rows, .write = contactfile};
//
// The page routine. `void mypage(Pass& p, Integer first, Integer last, Integer& page)` draws the
// rows first..last on p.t; p.counting says which kind of call it is.
//   - Counting (p.counting true): called with page 1 (or, in a per-student run, the page the
//     student's pages start at) over all its rows. It starts with p.makeheader(title, page),
//     draws the rows in order, calls p.yield() once per row and returns when it is true (a
//     cancel), decides itself where a page is full and there calls p.pagefooter(page, row) with
//     the first row of the next page, then p.newpage(page). After the last row it calls
//     p.pagefooter(page, last + 1). Each footer closes one page of the page map and advances
//     `page`. Set p.pagehead to what starts a page after the first (header and headings), so
//     that newpage draws exactly what the replay of that page draws.
//   - Drawing (p.counting false): called once per page shown or printed, with that page's
//     entry of the map: first = pagefirst(n), last = pagelast(n) (Replay::Rows), or first =
//     last = pagestudent(n) (Replay::Student), and page = n. It draws those rows without a
//     page-break test of its own and ends with p.pagefooter, which then only prints "Page n".
//   Pages are drawn in any order and any number of times, so a routine reads nothing but its
//   arguments and the Pass: the class (p.cls(), p.student(i), p.classat(slot)), the portal's
//   choices and the run's settings (p.snap), the page map (p.entry(n)) and the report's own
//   page values (p.pagearg1(n), p.pagearg2(n); written with p.setpagearg1/2 while counting).
//   Never the live class, `curindex`, `nameid` or the portal's controls.
//
// Per-student reports (12 to 15, 17, 18, 21, 24): the dispatcher begins one run and calls the
// page routine once per chosen student (countpart(run, i, i, page)) with one page counter, so
// page numbers, the page map and `pagestudent` run on across the students; the routine sets
// p.curindex to its student (a footer records it as the page's student) and p.studentstart to
// -1 when it begins the student. Register it with Replay::Student. run.students lists the
// students counted, in order.
//
// A report with page values of its own (pagearg1/pagearg2: the month grid's month and year,
// report 9's period, the roll book's column block) sets them while counting with
// p.setpagearg1(n, v) / p.setpagearg2(n, v) for page n (entry 0 too) and reads them on any
// pass with p.pagearg1(n) / p.pagearg2(n). They belong to the run; the globals of the same names
// are a copy made once when the counting ends.
//
// Work a layout would otherwise repeat for every page it draws (the roll book's cut of each
// title's date) is done once, when the run begins, by ReportDef::prepare into a field of the
// snapshot; the page routine and the writers then only read it.
//
// The text writer. `bool mywriter(const ReportRun& run, const std::string& path, Integer page)`
// builds the file with a TextWriter from the run alone (run.snap: the class as counted, nameid,
// the portal's choices) and saves it with savereportfile. `page` is the page the preview shows;
// a per-student writer writes writtenstudents(run, page): only that page's student when the
// teacher chose "Current student only" (opcode 15), otherwise every student of the run. Callers
// go through writereport(run, path, page) (and writehtml for the reports with an HTML writer of
// their own).
//
// A printout with no preview (the grading-scheme printouts) runs its page routine once,
// counting, straight onto the printer with countonto and ends with endcount (schemeprints.cpp).
// Tests of a caller can put a stand-in layout under a code with ReportOverride.
//
// Units: a preview draws with the printer's own font sizes and zooms by its painter, so on every
// target p.t.FontSize() is the size the printer has at that point of the page. A measure that
// follows "the target's font size" reads p.t.FontSize(); the column unit `charwidth` of the run
// is p.snap.charwidth (the printer's width of "N" in the run's font). The preview and the paper
// therefore always agree.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/globals.h"
#include "core/records.h"
#include "platform/printtarget.h"

namespace tw {

class FlexGridModel;

// ---- what a run reads ------------------------------------------------------------------------

// The selection portal's hidden work grid (roll book, one grade) as a plain value: texts by
// (row, column) from 0, row-major.
struct WorkGrid {
    int rows = 0, cols = 0;
    std::vector<Text> cells;
    const Text& cell(int row, int col) const;  // empty outside the grid
    void set(int row, int col, Text text);      // ignored outside the grid
    void resize(int rows, int cols);            // keeps the cells that remain
    static WorkGrid of(const FlexGridModel& grid);
    bool operator==(const WorkGrid&) const = default;
};

// The roll book's column order ("Roll Book Print Options"): sort_None, all_date, some_date,
// all_type, some_type.
enum class RollOrder { None, DateAll, DateSelect, TypeAll, TypeSelect };
// The one-grade report's order: none, highlow, lowhigh.
enum class GradeOrder { None, HighLow, LowHigh };

// The combined-classes portal's options (its check boxes; allcomments is its text box).
struct CombinedOptions {
    bool teachname = false;     // "Teacher's Name"
    bool classname = false;     // "Class Description"
    bool grades = false;        // "Grades"
    bool attandance = false;    // "Attendance"
    bool teachcomment = false;  // "Teacher's Comment"
    bool comment = false;       // "Overall Comment"
    bool avgerage = false;      // "Overall Average"
    bool parent = false;        // "Parent's Signature"
    Text allcomments;           // the overall comment's text
    bool operator==(const CombinedOptions&) const = default;
};

// Everything the layouts read of the portal that starts the run, as plain values. The portal
// fills it in one place (frmprintall::choice, the combined-classes portal likewise), and the
// run copies it whole, so a preview never sees a later change of the portal. A new layout that
// needs one more value adds a field here and fills it there.
struct RunChoice {
    PrintOptions options;                 // the check boxes: school, teacher, comments, ...
    bool missing = false;                 // the Full Class option "Missing Grades" (`missing`) is on
    Integer rollnameid = 0;               // the name option: rollname 57, rollboth 68, rollid 73,
                                          // rollidname 82 (0: none chosen)
    RollOrder rollorder = RollOrder::None;  // the roll book's column order
    Date datestart = 0, dateend = 0;      // the date range of "By Date - Select"
    bool rollbookTitle = false;           // "Roll Book-Full Titles" (report 4)
    std::vector<Text> ttypelist;          // entries selected in the full type list (code first)
    std::vector<Text> List2;              // entries selected in List2 ("By Type - Some")
    Integer titleindex = 0;               // the one-grade title: lsttitle's entry + 1 (0: none)
    GradeOrder gradeorder = GradeOrder::None;  // the one-grade order
    Integer periodindex = 0;              // report 9's summary period: lstatt's entry + 1 (0: none)
    Integer frommonth = 0, fromyear = 0, tomonth = 0, toyear = 0;  // the month range
    WorkGrid grid;                        // the work grid Grid1 as the run found it
    // The combined-classes report (30).
    std::vector<Integer> classslots;      // the class slots it reads (1..5), besides the current
    std::vector<Text> reportlist;         // its entries, 1..n (entry 0 unused)
    std::array<std::vector<Integer>, 11> chosenitems, chosenperiods;  // per slot: count, then indexes
    CombinedOptions combined;
};

// The roll book's row of dates as its pages, text file and web page show it: row 1 of the work
// grid cut once per run, by grid column (a date's cut reads the user's date form, which is dear).
struct RollKeys {
    std::vector<Text> shown;  // the right-trimmed text of the row, cut
    std::vector<bool> date;   // whether it is a date: only a date widens its column
};

// What a run reads, captured once when it starts, so that a page replays the same way however
// often and in whatever order it is drawn.
struct RunSnapshot : RunChoice {
    Integer reportcode = 0;
    Text title;                 // the teacher's title (msgtext)
    QString date;               // header date, taken once per run ("12-14-2026")
    Integer printmode = 0;      // the portal's tab
    Integer nameid = 68;        // the display mode
    Integer student = 0;        // curindex at the start: the student countrun counts for a
                                // per-student report
    Integer slot = 0;           // the class slot of the run (the work slot)
    std::shared_ptr<const ClassRec> cls;  // the run's class as counted
    // The classes as counted by slot: the run's own and those of `classslots`; others null.
    std::array<std::shared_ptr<const ClassRec>, maxopen + 1> byslot;
    PageGeometry geometry;      // the printer's sheet with the margins applied
    FontSpec font;              // the printer's font
    unsigned forecolor = 0;
    std::int32_t pagewidth = 0;
    std::int32_t pagebottom = 0;
    double charwidth = 0;       // the column unit: the printer's width of "N" in `font`
    RollKeys rollkeys;          // the roll book's (reports 3 and 4), from `grid`
};

// One page of the page map, with what the engine needs to start it again.
struct PageEntry {
    Integer first = 0, last = 0, student = 0;  // pagefirst, pagelast, pagestudent
    FontSpec font;          // the font the page started with
    double footery = 0;     // where its footer went in the counting run
    Integer step = 0;       // the layout's part in which the counting closed it (Pass::step)
};

struct ReportRun {
    RunSnapshot snap;
    std::vector<PageEntry> pages;     // entries 1..pagecount(); entry 0 unused
    std::vector<Integer> arg1, arg2;  // the report's own page values (pagearg1, pagearg2)
    std::vector<Integer> students;    // a per-student run's students, in the order counted
    // Widths in twips that a layout measures over the whole class once (the counting measures
    // them, every page reads them): the widest ID, the widest ID part of the roll book's and
    // the one-grade report's name cells, and the widest of the class's dates.
    mutable std::optional<double> idwidth, cellidwidth, datewidth;
    // The widest texts of a layout's columns over the whole class (all its students or all its
    // titles), measured once a run for each font a page is drawn in (Pass::classwidths).
    struct ClassWidths {
        std::string_view what;
        FontSpec font;
        std::vector<double> widths;
    };
    mutable std::vector<ClassWidths> classwidths;
    int pagecount() const { return static_cast<int>(pages.size()) - 1; }
};

// ---- a pass of a page routine ------------------------------------------------------------------

// One drawing pass of a page routine over a target: the counting run, or the replay of a page.
class Pass {
public:
    // A counting pass records into `counted` (the run itself); a replay only reads the run.
    Pass(const ReportRun& run, PrintTarget& target, ReportRun* counted = nullptr);

    PrintTarget& t;
    const ReportRun& run;
    const RunSnapshot& snap;
    ReportRun* const counted;
    const bool counting;
    Integer curindex = 0;        // the student (or row) being drawn; a footer records it
    Integer studentstart = 0;    // -1: the next counting footer records 1 as the page's first row
    std::int32_t blockheight = 0;
    // A layout's own number for the part it is laying out; a counting footer records it as the
    // page's PageEntry::step, so that a replay stops after the same part (and draws what the
    // counting drew at the page's foot: an empty line, a heading whose rows went on).
    Integer step = 0;
    // In a counting run, what starts every page after the first, exactly as the replay of that
    // page starts it (header and headings), so a replayed page never draws more than was counted.
    std::function<void(Integer page)> pagehead;

    const ClassRec& cls() const { return *snap.cls; }
    const StudentRec& student(int i) const { return cls().students[static_cast<std::size_t>(i)]; }
    // The class of a slot as counted (the run's own, or one of `classslots`); empty otherwise.
    const ClassRec& classat(int slot) const;

    // The page map as far as it is known: entry n of pages 1..pagecount() (while counting, the
    // pages closed so far). A counting layout that must repair a closed page's entry, as a
    // report's own rule may say, writes counted->pages[n].
    int pagecount() const;
    const PageEntry& entry(int n) const;
    // The report's own page values; 0 where never set. The setters work while counting only.
    Integer pagearg1(int n) const;
    Integer pagearg2(int n) const;
    void setpagearg1(int n, Integer v);
    void setpagearg2(int n, Integer v);

    void makeheader(const QString& title, Integer page);
    // The same with a student's page title: the report's fixed words, then the student as the
    // display mode names them (`who`). Name and ID print whole whatever the paper, margins and
    // font: where the title does not fit on its line, the words take a line of their own and the
    // student the next, wrapped between words only where even that is wider than the line.
    void makeheader(const QString& words, const QString& who, Integer page);
    // Fit test for a block of `blockheight` lines (plus the comment allowance) for `curindex`.
    void checkspace(Integer& page);
    void pagefooter(Integer& page, Integer row);
    void newpage(Integer& page);
    // Page n goes on with the part being laid out now (`step`): the counting closed the page
    // before inside it, so page n does not repeat that part's heading.
    bool continues(int n) const;
    // Closes the page being counted without a footer (a report that is always one page).
    void closepage();
    // Lets the message loop run now and then; true when the teacher cancelled.
    bool yield();
    // What `measure` finds over the whole class in the target's font, kept by the run under
    // `what`: the first page drawn in a font measures, every other page reads it.
    std::vector<double> classwidths(std::string_view what,
                                    const std::function<std::vector<double>()>& measure) const;

private:
    // The header of makeheader: `title` alone, or a student's title of the words and `who`.
    void header(const QString& title, const QString* who, Integer page);
    int blocksonpage_ = 0;
};

// ---- reports -----------------------------------------------------------------------------------

// A page routine: the rows first..last, `page` advanced by each counting footer.
using PageRoutine = std::function<void(Pass& p, Integer first, Integer last, Integer& page)>;
// A text or HTML writer: the run, the file, the page the preview shows; true when written.
using ReportWriter =
    std::function<bool(const ReportRun& run, const std::string& path, Integer page)>;

// Which entries of its page a replay passes as first and last.
enum class Replay {
    Rows,     // pagefirst(n), pagelast(n)
    Student,  // pagestudent(n) as both (per-student reports, the combined report)
};

struct ReportDef {
    PageRoutine page{};
    Replay replay = Replay::Rows;
    ReportWriter write{};  // the text writer
    ReportWriter html{};   // an HTML writer of its own (empty: the preview wraps the text form)
    // What the layout works out once per run from the snapshot, when the run begins, so that no
    // page drawn works it out again.
    std::function<void(RunSnapshot& snap)> prepare{};
};
const ReportDef* reportdef(Integer code);
// The reports run once per chosen student: 12, 13, 14, 15, 17, 18, 21, 24.
bool perstudent(Integer code);

// Puts a report definition in place of a code's own while it lives (tests of the engine's
// callers that need a layout not built yet, or one that cancels at a chosen page).
class ReportOverride {
public:
    ReportOverride(Integer code, ReportDef def);
    ~ReportOverride();
    ReportOverride(const ReportOverride&) = delete;
    ReportOverride& operator=(const ReportOverride&) = delete;

private:
    Integer code_;
};

// The text writer (or the HTML writer) of the run's report; false when it has none or the
// file failed.
bool writereport(const ReportRun& run, const std::string& path, Integer page = 1);
bool writehtml(const ReportRun& run, const std::string& path, Integer page = 1);
// The students a per-student writer writes for the page shown: that page's student when the
// teacher chose "Current student only" (opcode 15), otherwise every student of the run.
std::vector<Integer> writtenstudents(const ReportRun& run, Integer page);

// ---- the run protocol --------------------------------------------------------------------------
// The title prompt: empties the page map and asks for the printout's title; runstate is 1
// (Continue, msgtext holds the title) or 2 (Cancel).
void startprint();
// Page set-up: the printer's margins and coordinate origin, pagewidth and pagebottom; a page
// picture (isprinter false) gets the printer's sheet, font and colour and is cleared.
void pagesetup(PrintTarget& target, bool isprinter, double width, double height);
// Ends a run drawn straight onto the printer: end of document, paper and orientation restored,
// the progress window closed. Any other target: nothing.
void endprint(PrintTarget& target);

// A new run of report `code` with an empty page map, its snapshot taken now (after pagesetup on
// the measuring page): the class, the printer, the header's title and date, and `choice`. The
// first form takes the options from `printoptions` and nothing else of a portal.
std::shared_ptr<ReportRun> beginrun(Integer code);
std::shared_ptr<ReportRun> beginrun(Integer code, const RunChoice& choice);
// One counting call of the run's page routine over first..last on the measuring page, its pages
// numbered on from `page` and added to the run's page map (a per-student run makes one call per
// student). Nothing when the report has no routine.
void countpart(ReportRun& run, Integer first, Integer last, Integer& page);
// The same onto a given target and with a given routine: a printout drawn straight onto the
// printer in one pass (the set-up printouts) counts its pages into `run` this way.
void countonto(ReportRun& run, PrintTarget& target, const PageRoutine& routine, Integer first,
               Integer last, Integer& page);
// Ends the counting: writes the page-map globals (pagecount, pagefirst, pagelast, pagestudent,
// pagearg1, pagearg2) once, whole, from the run, and makes it the current run.
void endcount(const std::shared_ptr<ReportRun>& run);
// The whole counting run in one step: the page map emptied, one countpart over the whole class
// (a per-student report: the run's own student, snap.student), then endcount. False when the
// report has no routine.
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

// The header's wait on a printer is over once the whole second (seconds since midnight) moved on
// from `start`, or the clock wrapped past midnight.
bool waitover(int start, int now);

// The header date of a run (the system date, two-digit month and day, four-digit year).
QString headerdate();

}  // namespace tw
