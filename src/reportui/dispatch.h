// Report dispatch: turns the selection portal's choice into a report run. The choice is a plain
// value copied into the run when it starts, so changing the portal while a preview is open never
// changes the pages already counted. No window headers here.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/records.h"
#include "platform/printtarget.h"
#include "records/students.h"
#include "reportengine/run.h"

namespace tw {

// The selection portal's choice: what the dispatch reads (the tab, the option, the students)
// and, in RunChoice, everything the layouts read, which each run copies whole.
struct ReportChoice : RunChoice {
    Integer tab = 1;           // 1..4, the tab shown
    Integer option = 0;        // the report code of the option that is on (0: none)
    std::vector<StudentKey> chosen;  // ticked (tabs 2 and 4) or selected (tab 3) students
    bool typeselect = false;   // roll book "By Type - Select" / All Grades "By Type - Some"
    int typeschosen = 0;       // types ticked in the chooser of that option
};

// Whether a report code has a layout (every option of the portal has one).
bool reportbuilt(Integer code);
// The option's caption on the portal (for the refusal of a report not built yet).
QString reportcaption(Integer code);

// The printer settings a run may change, kept to be put back.
struct PrinterState {
    int paper = 0, orient = 0;
    QString fontname;
    double fontsize = 0;
    static PrinterState save();
    void restore() const;
};

// One counting call of the chosen report over first..last, its pages numbered on from `page`:
// the printer's set-up, the refusals (opcode 200), then the report's page routine on `run`,
// which the first call begins (its snapshot taken after the set-up).
void doreport(std::shared_ptr<ReportRun>& run, const ReportChoice& c, Integer first, Integer last,
              Integer& page);
// The counting calls of a per-student report on one run, one per chosen student in roster
// order, with one page counter.
void findname(std::shared_ptr<ReportRun>& run, const ReportChoice& c);
// The counting stage of Preview and Print after the title prompt: roster sorted, the scope
// chosen by the tab and option, the page map written when the counting ends. Null (opcode 200)
// when refused.
std::shared_ptr<ReportRun> countchoice(const ReportChoice& c);

// Preview and Print as the portal's buttons run them. Preview returns the run to show (null:
// nothing to show); Print sends every page to the printer, stopping after the page on which the
// teacher cancelled. A refused run puts the printer back as it was before the run.
std::shared_ptr<ReportRun> previewrun(const ReportChoice& c);
bool printchoice(const ReportChoice& c);

// The first and the last day of the month range as dates to compare: a range over a year's end
// keeps its years.
bool monthrangevalid(const ReportChoice& c);

}  // namespace tw
