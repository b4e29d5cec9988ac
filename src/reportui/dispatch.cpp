#include "reportui/dispatch.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/classscope.h"
#include "core/sorting.h"
#include "platform/msgbox.h"
#include "reportengine/printprogress.h"
#include "reportengine/run.h"
#include "reportui/workgrid.h"

namespace tw {

namespace {

struct CodeInfo {
    Integer code;
    const char* caption;
};

// Every report code the portal can choose, with its option's caption.
constexpr CodeInfo codes[] = {
    {1, "All Grades"},
    {2, "Missing Grades"},
    {3, "Roll Book"},
    {4, "Roll Book-Full Titles"},
    {8, "Daily Attendance by month"},
    {9, "One Summary Attendance"},
    {10, "One Grade"},
    {16, "All Summary Attendance"},
    {13, "All Grades"},
    {14, "Missing Grades"},
    {15, "Daily Attendance"},
    {17, "Summary of Grades"},
    {24, "Summary Attendance"},
    {19, "Student Roster"},
    {20, "Full Class Supplementary Info."},
    {21, "One Student Supplementary Info."},
    {22, "Class Information"},
    {23, "Student Roster Grid Form"},
    {11, "Full Class"},
    {12, "All Grades"},
    {18, "Summary of Grades"},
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


}  // namespace

bool reportbuilt(Integer code) { return reportdef(code) != nullptr; }

QString reportcaption(Integer code)
{
    const CodeInfo* i = info(code);
    return i ? QString::fromLatin1(i->caption) : QString::number(code);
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

void doreport(std::shared_ptr<ReportRun>& run, const ReportChoice& c, Integer first, Integer last,
              Integer& page)
{
    Printer& p = printer();
    if (printpaper > 0) {
        p.setPaperSize(printpaper);
    }
    if (printorient > 0) {
        p.setOrientation(printorient);
    }
    oldfontsize = Currency::fromDouble(p.FontSize());
    oldfontname = p.FontName().toStdString();
    oldorient = static_cast<Integer>(p.Orientation());
    previewing = 0;
    const Integer code = c.option;
    if (c.tab == 1 && code == 8) {
        p.setOrientation(orientlandscape);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(9);
    }
    // The hidden page: the printer's sheet, margins and font.
    MeasureTarget picpreview;
    pagesetup(picpreview, false, std::round(p.Width()), std::round(p.Height()));
    const ClassRec& cls = workclass();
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
    if (!reportbuilt(code)) {
        opcode = 200;  // a code with no layout: nothing to count
        return;
    }
    // The first call begins the run: the snapshot of the class, the printer and the choice.
    // The roll book and the one-grade report read the work grid, built now from the class as
    // the run counts it, into the run's own copy of the choice.
    if (!run) {
        if (code == 3 || code == 4 || code == 10) {
            RunChoice withgrid = c;
            withgrid.grid = workgrid(cls, c, code);
            run = beginrun(code, withgrid);
        } else {
            run = beginrun(code, c);
        }
    }
    countpart(*run, first, code == 10 ? static_cast<Integer>(last + 1) : last, page);
}

void findname(std::shared_ptr<ReportRun>& run, const ReportChoice& c)
{
    studentsout = 0;
    const bool alltypes12 = c.tab == 4 && c.option == 12 && c.options.sort3;
    const bool alltypes13 = c.tab == 2 && c.option == 13 && c.options.sort3;
    if ((alltypes12 || alltypes13) && c.typeschosen < 1) {
        refuse(QStringLiteral("You must select at least one type."), mb::OKOnly);
        return;
    }
    Integer page = 1;
    const int n = workclass().nstudents;
    for (int i = 1; i <= n; ++i) {
        if (runstate == 2 || opcode == 200) {
            break;
        }
        // By record: a student with the same name as a ticked one is not run.
        const StudentKey key = studentkey(workclass(), i);
        if (std::find(c.chosen.begin(), c.chosen.end(), key) == c.chosen.end()) {
            continue;
        }
        ++studentsout;
        doreport(run, c, static_cast<Integer>(i), static_cast<Integer>(i), page);
        if (opcode != 200) {
            opcode = 26;
        }
    }
    if (opcode != 26 && opcode != 200) {
        refuse(QStringLiteral("Choose the NAME of the student whose record you wish to print."),
               mb::OKOnly | mb::Critical);
    }
}

std::shared_ptr<ReportRun> countchoice(const ReportChoice& c)
{
    std::shared_ptr<ReportRun> run;
    if (c.option == 0) {
        opcode = 200;  // no option on: nothing to run
        return nullptr;
    }
    if (!reportbuilt(c.option)) {
        opcode = 200;
        return nullptr;
    }
    sortstudents();
    const Integer n = workclass().nstudents;
    Integer page = 1;
    if (c.tab == 1 && (c.option == 3 || c.option == 4)) {
        if (c.typeselect && c.typeschosen < 1) {
            refuse(QStringLiteral("You must select at least one type."), mb::OKOnly);
            return nullptr;
        }
        // From the spare row (row 1) to the grid's last row: the page map records row 1 for
        // the first page, so the first page is counted as it is drawn.
        doreport(run, c, 1, static_cast<Integer>(n + 1), page);
    } else if (c.tab == 1) {
        doreport(run, c, 1, n, page);
    } else if ((c.tab == 4 && c.option != 11) || c.tab == 2 || (c.tab == 3 && c.option == 21)) {
        findname(run, c);
    } else {
        doreport(run, c, 1, n, page);
    }
    if (opcode == 200 || !run) {
        return nullptr;
    }
    endcount(run);
    return run;
}

std::shared_ptr<ReportRun> previewrun(const ReportChoice& c)
{
    const PrinterState before = PrinterState::save();
    startprint();
    if (runstate == 2) {
        return nullptr;
    }
    previewing = -1;
    studentsout = 0;
    runstate = 1;
    opcode = 91;
    std::shared_ptr<ReportRun> run = countchoice(c);
    previewing = -1;
    // The run's snapshot holds the font, size and sheet its pages need; the printer goes back to
    // the teacher's, so a report run while this preview stays open is not counted in them.
    before.restore();
    if (opcode == 200) {
        return nullptr;
    }
    return run && run->pagecount() > 0 ? run : nullptr;
}

bool printchoice(const ReportChoice& c)
{
    const PrinterState before = PrinterState::save();
    runstate = 1;
    startprint();
    if (runstate == 2) {
        return false;
    }
    studentsout = 0;
    opcode = 91;
    std::shared_ptr<ReportRun> run = countchoice(c);
    if (opcode == 200 || !run) {
        before.restore();
        return false;
    }
    Printer& p = printer();
    const int pages = run->pagecount();
    for (int n = 1; n <= pages; ++n) {
        printpage(*run, p, static_cast<Integer>(n));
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
