#include "reportui/dispatch.h"

#include <algorithm>
#include <map>

#include "core/sorting.h"
#include "platform/msgbox.h"
#include "reportengine/printprogress.h"
#include "reportengine/run.h"

namespace tw {

namespace {

struct CodeInfo {
    Integer code;
    const char* caption;
    bool perstudent;
};

// Every report code the portal can choose, with its option's caption.
constexpr CodeInfo codes[] = {
    {1, "All Grades", false},
    {2, "Missing Grades", false},
    {3, "Roll Book", false},
    {4, "Roll Book-Full Titles", false},
    {8, "Daily Attendance by month", false},
    {9, "One Summary Attendance", false},
    {10, "One Grade", false},
    {16, "All Summary Attendance", false},
    {13, "All Grades", true},
    {14, "Missing Grades", true},
    {15, "Daily Attendance", true},
    {17, "Summary of Grades", true},
    {24, "Summary Attendance", true},
    {19, "Student Roster", false},
    {20, "Full Class Supplementary Info.", false},
    {21, "One Student Supplementary Info.", true},
    {22, "Class Information", false},
    {23, "Student Roster Grid Form", false},
    {11, "Full Class", false},
    {12, "All Grades", true},
    {18, "Summary of Grades", true},
};

const CodeInfo* info(Integer code)
{
    for (const CodeInfo& c : codes) {
        if (c.code == code) {
            return &c;
        }
    }
    return nullptr;
}

void refuse(const QString& text, int flags)
{
    MsgBox(text, flags, noteteacher);
    opcode = 200;
}

void notavailable(Integer code)
{
    refuse(QStringLiteral("The report \"%1\" is not available yet in this version of the program.")
               .arg(reportcaption(code)),
           mb::OKOnly | mb::Information);
}

}  // namespace

StudentKey studentkey(const ClassRec& c, int i)
{
    StudentKey k;
    const StudentRec& s = c.students[static_cast<std::size_t>(i)];
    k.lastname = s.lastname;
    k.firstname = s.firstname;
    k.id = s.id;
    for (int j = 1; j < i; ++j) {
        const StudentRec& o = c.students[static_cast<std::size_t>(j)];
        if (o.lastname == s.lastname && o.firstname == s.firstname && o.id == s.id) {
            ++k.ordinal;
        }
    }
    return k;
}

int findstudent(const ClassRec& c, const StudentKey& k)
{
    int seen = 0;
    for (int i = 1; i <= c.nstudents; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        if (s.lastname == k.lastname && s.firstname == k.firstname && s.id == k.id) {
            if (seen++ == k.ordinal) {
                return i;
            }
        }
    }
    return 0;
}

bool reportbuilt(Integer code) { return reportdef(code) != nullptr; }

bool perstudent(Integer code)
{
    const CodeInfo* i = info(code);
    return i && i->perstudent;
}

QString reportcaption(Integer code)
{
    const CodeInfo* i = info(code);
    return i ? QString::fromLatin1(i->caption) : QString::number(code);
}

// ---- the engine --------------------------------------------------------------------------

void EngineRuns::begin()
{
    parts_.clear();
    pages_ = 0;
    tw::pagecount = 0;
    pagefirst.assign(1, 0);
    pagelast.assign(1, 0);
    pagestudent.assign(1, 0);
}

void EngineRuns::count(Integer code, Integer, Integer, Integer& page)
{
    // The engine counts a report over its whole range (one student for the per-student ones,
    // the student in curindex); this run's pages follow the earlier runs' pages.
    auto run = runreport(code);
    const int n = std::max(run->pagecount(), 0);
    parts_.push_back(Part{run, pages_ + 1});
    for (int i = 1; i <= n; ++i) {
        pagefirst.push_back(run->pages[i].first);
        pagelast.push_back(run->pages[i].last);
        pagestudent.push_back(run->pages[i].student);
    }
    pages_ += n;
    page = static_cast<Integer>(page + n);
    tw::pagecount = static_cast<Integer>(pages_);
}

void EngineRuns::adopt(std::shared_ptr<ReportRun> run)
{
    parts_.clear();
    pages_ = run ? std::max(run->pagecount(), 0) : 0;
    if (run) {
        parts_.push_back(Part{std::move(run), 1});
    }
}

void EngineRuns::drawpage(PrintTarget& target, int page)
{
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        if (page >= it->firstpage) {
            printpage(*it->run, target, static_cast<Integer>(page - it->firstpage + 1));
            return;
        }
    }
}

// ---- the printer ---------------------------------------------------------------------------

PrinterState PrinterState::save()
{
    Printer& p = printer();
    return PrinterState{p.PaperSize(), p.Orientation(), p.FontName(), p.FontSize()};
}

void PrinterState::restore() const
{
    Printer& p = printer();
    p.setPaperSize(paper);
    p.setOrientation(orient);
    p.setFontName(fontname);
    p.setFontSize(fontsize);
}

bool monthrangevalid(const ReportChoice& c)
{
    return c.toyear * 12 + c.tomonth >= c.fromyear * 12 + c.frommonth;
}

// ---- the runs ----------------------------------------------------------------------------

void doreport(RunEngine& engine, const ReportChoice& c, Integer first, Integer last, Integer& page)
{
    Printer& p = printer();
    if (printpaper > 0) {
        p.setPaperSize(printpaper);
    }
    if (printorient > 0) {
        p.setOrientation(printorient);
    }
    oldfontsize = Currency::fromDouble(p.FontSize());
    oldorient = static_cast<Integer>(p.Orientation());
    previewing = 0;
    const Integer code = c.option;
    if (c.tab == 1 && code == 8) {
        p.setOrientation(orientlandscape);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(9);
    }
    const ClassRec& cls = classes[curclass];
    switch (code) {
    case 8:
        if (!monthrangevalid(c)) {
            refuse(QStringLiteral("The start date must be less than the ending date"), mb::OKOnly);
            return;
        }
        break;
    case 9:
        curindex = c.periodindex;
        if (curindex < 1 || curindex > cls.nperiods) {
            refuse(QStringLiteral("Choose the TITLE of the attendance period you wish to print."),
                   mb::OKOnly | mb::Critical);
            return;
        }
        break;
    case 10:
        curindex = c.titleindex;
        if (curindex < 1 || curindex > cls.ntitles) {
            refuse(QStringLiteral("Choose the TITLE of the evaluation item you wish to print."),
                   mb::OKOnly | mb::Critical);
            return;
        }
        break;
    case 21:
        curindex = first;
        break;
    default:
        break;
    }
    if (!info(code)) {
        return;
    }
    reportcode = code;
    if (!engine.built(code)) {
        notavailable(code);
        return;
    }
    engine.count(code, first, code == 10 ? static_cast<Integer>(last + 1) : last, page);
}

void findname(RunEngine& engine, const ReportChoice& c)
{
    studentsout = 0;
    const bool alltypes12 = c.tab == 4 && c.option == 12 && c.options.sort3;
    const bool alltypes13 = c.tab == 2 && c.option == 13 && c.options.sort3;
    if ((alltypes12 || alltypes13) && c.typeschosen < 1) {
        refuse(QStringLiteral("You must select at least one type."), mb::OKOnly);
        return;
    }
    Integer page = 1;
    const int n = classes[curclass].nstudents;
    for (int i = 1; i <= n; ++i) {
        if (runstate == 2 || opcode == 200) {
            break;
        }
        // By record: a student with the same name as a ticked one is not run.
        const StudentKey key = studentkey(classes[curclass], i);
        if (std::find(c.chosen.begin(), c.chosen.end(), key) == c.chosen.end()) {
            continue;
        }
        ++studentsout;
        doreport(engine, c, static_cast<Integer>(i), static_cast<Integer>(i), page);
        if (opcode != 200) {
            opcode = 26;
        }
    }
    if (opcode != 26 && opcode != 200) {
        refuse(QStringLiteral("Choose the NAME of the student whose record you wish to print."),
               mb::OKOnly | mb::Critical);
    }
}

void countchoice(RunEngine& engine, const ReportChoice& c)
{
    engine.begin();
    if (c.option == 0) {
        opcode = 200;  // no option on: nothing to run
        return;
    }
    // Refused before anything is counted, so the teacher sees one clear note.
    if (!engine.built(c.option)) {
        notavailable(c.option);
        return;
    }
    sortstudents();
    const Integer n = classes[curclass].nstudents;
    Integer page = 1;
    if (c.tab == 1 && (c.option == 3 || c.option == 4)) {
        if (c.typeselect && c.typeschosen < 1) {
            refuse(QStringLiteral("You must select at least one type."), mb::OKOnly);
            return;
        }
        // The work grid: headings, the spare row, then one row per student.
        doreport(engine, c, 2, static_cast<Integer>(n + 1), page);
    } else if (c.tab == 1) {
        doreport(engine, c, 1, n, page);
    } else if ((c.tab == 4 && c.option != 11) || c.tab == 2 || (c.tab == 3 && c.option == 21)) {
        findname(engine, c);
    } else {
        doreport(engine, c, 1, n, page);
    }
}

bool previewrun(RunEngine& engine, const ReportChoice& c)
{
    const PrinterState before = PrinterState::save();
    startprint();
    if (runstate == 2) {
        return false;
    }
    previewing = -1;
    studentsout = 0;
    runstate = 1;
    opcode = 91;
    countchoice(engine, c);
    previewing = -1;
    if (opcode == 200) {
        before.restore();
        return false;
    }
    return engine.pagecount() > 0;
}

bool printchoice(RunEngine& engine, const ReportChoice& c)
{
    const PrinterState before = PrinterState::save();
    runstate = 1;
    startprint();
    if (runstate == 2) {
        return false;
    }
    studentsout = 0;
    opcode = 91;
    countchoice(engine, c);
    if (opcode == 200) {
        before.restore();
        return false;
    }
    Printer& p = printer();
    const int pages = engine.pagecount();
    for (int n = 1; n <= pages; ++n) {
        engine.drawpage(p, n);
        if (runstate == 2 || p.failed()) {
            // Cancelled during this page: nothing more goes out, the job is dropped.
            p.KillDoc();
            endprint(p);
            before.restore();
            return false;
        }
        if (n < pages) {
            p.NewPage();
        }
    }
    endprint(p);
    p.setFontName(before.fontname);
    p.setFontSize(oldfontsize.toDouble());
    if (oldorient > 0) {
        p.setOrientation(oldorient);
    }
    return true;
}

}  // namespace tw
