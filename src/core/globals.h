// The hand-over state shared between the windows and the engines. No other mutable globals.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records.h"

namespace tw {

// ---- class table -------------------------------------------------------------------------
extern std::array<ClassRec, maxopen + 1> classes;  // slots 1..5; entry 0 unused
extern Integer curclass;                           // the slot of the class window in front, 1..5; written by the frame alone
extern Integer freeslot;                           // slot reserved by findfree, -1 none free

// ---- portal hand-over ----------------------------------------------------------------------
// Each of these is a value of one call: the command that opens a window sets it and the window
// reads it at its opening (or an engine within the same handler), then holds what it read as its
// own; no window reads one of them later, when another window, class or the wizard may have set
// it anew. A window that opens another hands its own value on for that one call.
extern Integer opcode;      // operation code of the portal being opened, and its answer (the
                            // grading summary keeps 69 print / 82 screen from its opening)
extern Integer actioncode;  // what a new class window does when it loads
extern Integer curmethod;   // grading method the editor being opened sets up (5: from the summary);
                            // also set by a class's load. The grading windows take it at opening
extern Integer curindex;    // selected student or grade title: the student an engine call averages
extern Integer printmode;   // tab of the report selection portal being opened
extern Integer reportcode;  // the report being run
extern Integer runstate;    // 1 a run is under way, 2 the teacher asked to cancel
extern Integer auxflag;     // 71: the drop-by-type window found nothing to drop (read in the
                            // handler that opened it)

// ---- class files and settings ----------------------------------------------------------------
extern Integer fileerror;    // 0, or the code of the last class-file write error
extern std::string dirfile;  // data folder (native path)
extern std::string apppath;  // the program's folder (native path)
extern Integer nameid;       // display mode: 57 names, 68 name+ID, 73 IDs, 82 ID+name (the
                             // Grades Portal's list keeps the mode of its opening)
extern std::string filename;  // the class file an open by name reads (recent list, command line)
extern std::string textfile;  // the text file chosen for an import or export (native path)
extern Integer printpaper;    // printer paper size, re-read when a class window loads
extern Integer printorient;   // printer orientation, re-read when a class window loads

// ---- letter tables (filled at start) -------------------------------------------------------------
extern std::array<Text, 14> letters;      // names of letter rows 0..13, 3 characters
extern std::array<Currency, 14> defvalues;  // default letter values, the standard number grades
extern std::array<Text, 15> legends;      // rounding legends of rows 0..14, 16 characters

// ---- averaging ---------------------------------------------------------------------------
extern Currency curavg;  // the last average computed, read in the handler that computed it

// ---- total possible points (points methods) -------------------------------------------------
// A hand-over from the points editor and the summary to the averaging engine. The total belongs
// to one class: it remembers the slot and the counted grade titles it was set for and reads as 0
// (not yet computed) for any other class, so a total is never carried over to another open class,
// to a class opened later in the same slot, or past a change of the counted titles: a window
// handed a total reads its own class's. It is held wider than 16 bits so that a large total never
// wraps.
class ClassTotal {
public:
    ClassTotal& operator=(long long v);   // sets the total of the current class
    ClassTotal& operator+=(long long v);  // adds to the current class's total
    operator long long() const;           // the current class's total; 0 when not set for it

private:
    long long value_ = 0;
    int slot_ = 0;            // 0: set for no class
    std::uint64_t key_ = 0;   // what the total was computed from
};
extern ClassTotal totalpoints;  // total possible points of the counted titles that are not "X"

// ---- calls up into the windows ------------------------------------------------------------
// The class file code runs below the windows; the window layer installs these. Any left empty
// does nothing, except `passwordportal`, whose absence means no password can be given.
struct WindowHooks {
    std::function<void(bool)> setmenus;              // enable (true) or disable the data menus
    std::function<void(int slot)> enableschememenus; // mnuoptions and mnuprtgrade of the slot
    std::function<void(int slot)> enablesave;        // mnusave of the slot's class window
    std::function<void()> passwordportal;            // shows the password portal (opcode 20 -> 15)
    std::function<void()> periodsummary;             // recomputes the calculated summary periods
    std::function<void(bool)> busy;                  // hourglass pointer on or off
    std::function<void()> shortpath;                 // captions the recent-file menus
};
extern WindowHooks hooks;


// ---- report run (the run state and page map of the report engine) ---------------------------
// The report selection portal's options that the layouts read (its check boxes, ticked = true).
struct PrintOptions {
    bool school = false;          // "School" on the page-1 header
    bool teacher = false;         // "Teacher" on the page-1 header
    bool comment1 = false;        // the student's comments (and the fit test's allowance)
    bool comments = false;        // the same for the full-class grades report
    bool attendance1 = false;     // summary attendance, per-student reports
    bool attendance = false;      // summary attendance, full-class report
    bool overallcomment = false;  // the class-wide comment `overall`
    bool parentsig = false;       // the parent's signature block
    bool printcode = false;       // the legend of grade titles
    bool sort1 = true;            // grade titles unsorted
    bool sort3 = false;           // grade titles by chosen types
    Text overall;                 // the class-wide comment's text
};
extern PrintOptions printoptions;  // the options of the report being run
extern std::int32_t pagewidth;     // usable line length in twips, left to right margin
extern std::int32_t pagebottom;    // lowest body text position in twips (footer lines kept free)
extern Text msgtext;               // the printout's title typed at the title prompt
extern std::int32_t blockheight;   // lines of the block checkspace tests; twips after the test
extern Integer studentstart;       // -1 when a per-student page routine began a student
// The page map of the last counted run: a copy of the run's own, written whole when its
// counting ends (entries 1..pagecount; pagearg1/2 may hold entry 0 too).
extern Integer pagecount;          // pages recorded by the last counting run
extern std::vector<Integer> pagefirst, pagelast, pagestudent;  // page map, entries 1..pagecount
extern std::vector<Integer> pagearg1, pagearg2;                 // report's own page values
extern Integer previewing;         // -1 while a preview is built or shown
extern Integer studentsout;        // students output by the last per-student run
extern Integer oldorient;          // printer orientation saved at the start of a run
extern Currency oldfontsize;       // printer font size saved at the start of a run
extern std::string oldfontname;    // printer font name saved at the start of a run (UTF-8)
struct ReportRun;                  // (the report engine's run: snapshot and page map)
extern std::shared_ptr<ReportRun> reportrun;  // the last counted run, whose pages printpage draws

}  // namespace tw
