// Report dispatch: turns the selection portal's choice into report runs. The choice is a plain
// value copied when a run starts, so changing the portal while a preview is open never changes
// the pages already counted. No window headers here.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/records.h"
#include "platform/printtarget.h"

namespace tw {

// A student of the list, by record: name and ID with the place among students of the same
// name and ID (the roster sorts stably, so that place survives any re-sort).
struct StudentKey {
    Text lastname, firstname, id;
    int ordinal = 0;
    bool operator==(const StudentKey&) const = default;
};
StudentKey studentkey(const ClassRec& c, int i);
// The roster index of the student `k` in `c` now; 0 when it is no longer there.
int findstudent(const ClassRec& c, const StudentKey& k);

// Everything a run reads of the selection portal.
struct ReportChoice {
    Integer tab = 1;           // 1..4, the tab shown
    Integer option = 0;        // the report code of the option that is on (0: none)
    Integer periodindex = 0;   // selected entry of lstatt + 1 (0: none)
    Integer titleindex = 0;    // selected entry of lsttitle + 1 (0: none)
    std::vector<StudentKey> chosen;  // ticked (tabs 2 and 4) or selected (tab 3) students
    Integer frommonth = 0, fromyear = 0, tomonth = 0, toyear = 0;
    bool typeselect = false;   // roll book "By Type - Select" / All Grades "By Type - Some"
    int typeschosen = 0;       // types ticked in the chooser of that option
    PrintOptions options;
};

// The reports this build can lay out; the others are refused as not available yet.
bool reportbuilt(Integer code);
// Per-student reports: one counting run per chosen student.
bool perstudent(Integer code);
// The option's caption on the portal (for the refusal of a report not built yet).
QString reportcaption(Integer code);

// What a run does with a report code: the engine's counting and replay, or a test's recorder.
class RunEngine {
public:
    virtual ~RunEngine() = default;
    virtual bool built(Integer code) const { return reportbuilt(code); }
    // A new run: the pages of the last one are forgotten.
    virtual void begin() = 0;
    // One counting run of `code` over first..last, its pages numbered on from `page`.
    virtual void count(Integer code, Integer first, Integer last, Integer& page) = 0;
    virtual int pagecount() const = 0;
    // Draws page n (1..pagecount) of the run.
    virtual void drawpage(PrintTarget& target, int page) = 0;
};

// The report engine: each counting run is a run of the engine; the run's pages are the pages
// of its counting runs one after another.
class EngineRuns : public RunEngine {
public:
    void begin() override;
    void count(Integer code, Integer first, Integer last, Integer& page) override;
    int pagecount() const override { return pages_; }
    void drawpage(PrintTarget& target, int page) override;
    // A run counted elsewhere (the engine's current run) as this run's only part.
    void adopt(std::shared_ptr<ReportRun> run);

private:
    struct Part {
        std::shared_ptr<ReportRun> run;
        int firstpage = 1;
    };
    std::vector<Part> parts_;
    int pages_ = 0;
};

// The printer settings a run may change, kept to be put back.
struct PrinterState {
    int paper = 0, orient = 0;
    QString fontname;
    double fontsize = 0;
    static PrinterState save();
    void restore() const;
};

// One counting run of the chosen report (the set-up of the printer, the refusals, the call).
void doreport(RunEngine& engine, const ReportChoice& c, Integer first, Integer last, Integer& page);
// The counting runs of a per-student report, one per chosen student in roster order.
void findname(RunEngine& engine, const ReportChoice& c);
// The counting stage of Preview and Print after the title prompt: roster sorted, the scope
// chosen by the tab and option. opcode is 200 when refused.
void countchoice(RunEngine& engine, const ReportChoice& c);

// Preview and Print as the portal's buttons run them. Preview returns true when the preview is
// to be shown; Print sends every page to the printer, stopping after the page on which the
// teacher cancelled. A refused run puts the printer back as it was before the run.
bool previewrun(RunEngine& engine, const ReportChoice& c);
bool printchoice(RunEngine& engine, const ReportChoice& c);

// The first and the last day of the month range as dates to compare: a range over a year's end
// keeps its years.
bool monthrangevalid(const ReportChoice& c);

}  // namespace tw
