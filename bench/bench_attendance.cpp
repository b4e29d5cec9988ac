// Recounting every calculated summary period of a large class from its daily codes, and the
// monthly attendance report over a year of such a class: its counting run, the replay of its
// first and last page on a preview page, its text and HTML files; a key typed in a count of a
// summary period, new or edited, and in the register of such a class. Offscreen.
#include "benchrun.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "attendance/attendance.h"
#include "attendance/frmatsum.h"
#include "attendance/frmatt.h"
#include "attendance/frmeatt.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/flexgrid.h"
#include "platform/printtarget.h"
#include "reportengine/monthattend.h"
#include "reportengine/run.h"
#include "support/fixturewriter.h"

namespace {

void BM_periodsummary(benchmark::State& state)
{
    const int students = static_cast<int>(state.range(0));
    tw::ClassRec c = twtest::makeclass(students, 1, 0, 0, 0);
    for (int s = 1; s <= students; ++s) {
        c.students[s].dailycodes.assign(1, tw::nodaycode);
    }
    tw::makedays(c, tw::MonthRange{9, 2004, 3, 2005});  // about 200 days
    const char codes[] = "ACESNL      ";
    for (int s = 1; s <= students; ++s) {
        for (int d = 1; d <= c.ndays; ++d) {
            c.students[s].dailycodes[d] = std::string(1, codes[(s * 7 + d * 3) % 12]);
        }
    }
    for (int p = 0; p < 8; ++p) {
        tw::AttPeriodRec period;
        period.kind = 2;
        period.startdate = tw::perioddatetext(c.days[1 + p * 25].daydate);
        period.enddate = tw::perioddatetext(c.days[25 + p * 25].daydate);
        tw::addperiod(c, period, {});
    }
    for (auto _ : state) {
        tw::periodsummary(c);
        benchmark::DoNotOptimize(c.students[students].absences[8]);
    }
}
TW_BENCHMARK(BM_periodsummary)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- the monthly attendance report ----------------------------------------------------------------

// A class of 1,000 students with codes on every day of September 2026 to August 2027, in slot 1,
// and the printer as the portal sets it for the report: landscape, Times New Roman 9.
void putyear()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    tw::ClassRec c = twtest::makeclass(1000, 0, 0, 0, 0, 5);
    for (int s = 1; s <= 1000; ++s) {
        c.students[s].dailycodes.assign(1, tw::nodaycode);
    }
    tw::makedays(c, tw::MonthRange{9, 2026, 8, 2027});
    const char codes[] = "ACESNL      ";
    for (int s = 1; s <= 1000; ++s) {
        for (int d = 1; d <= c.ndays; ++d) {
            c.students[s].dailycodes[d] = std::string(1, codes[(s * 7 + d * 3) % 12]);
        }
    }
    c.filepath = "/tmp/Year.TLK";
    tw::emptytable();
    tw::curclass = 1;
    tw::classes[1] = std::move(c);
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
    tw::printer().reset();
    tw::printer().setOrientation(tw::orientlandscape);
    tw::printer().setFontName("Times New Roman");
    tw::printer().setFontSize(9);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::runstate = 1;
}

std::shared_ptr<tw::ReportRun> beginmonths()
{
    putyear();
    tw::reportcode = 8;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    tw::RunChoice choice;
    choice.frommonth = 9;
    choice.fromyear = 2026;
    choice.tomonth = 8;
    choice.toyear = 2027;
    return tw::beginrun(8, choice);
}

// The counting run of the twelve months (under a second).
void BM_monthcount(benchmark::State& state)
{
    auto run = beginmonths();
    for (auto _ : state) {
        tw::countrun(run);
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel(std::to_string(run->pagecount()) + " pages");
}
TW_BENCHMARK(BM_monthcount)->Unit(benchmark::kMillisecond);

std::shared_ptr<tw::ReportRun> counted()
{
    static std::shared_ptr<tw::ReportRun> run;
    if (!run) {
        run = beginmonths();
        tw::countrun(run);
    }
    return run;
}

// One page drawn on a preview page image: 0 the first page, 1 the last (each under 50 ms).
void BM_monthreplay(benchmark::State& state)
{
    auto run = counted();
    const auto page = static_cast<tw::Integer>(state.range(0) == 0 ? 1 : run->pagecount());
    const double devpertwip = 96.0 / tw::twipsperinch;
    QImage image(static_cast<int>(run->snap.geometry.sheetwidth * devpertwip),
                 static_cast<int>(run->snap.geometry.sheetheight * devpertwip), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        tw::PainterTarget target(painter, devpertwip);
        tw::printpage(*run, target, page);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("page " + std::to_string(page) + " of " + std::to_string(run->pagecount()));
}
TW_BENCHMARK(BM_monthreplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The text and the HTML file of the twelve months, every student (each under 300 ms).
void BM_monthtext(benchmark::State& state)
{
    auto run = counted();
    const std::string path = twbench::runfile("bench_monthattend.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::monthattendfile(*run, path, 1));
    }
    std::filesystem::remove(path);
}
TW_BENCHMARK(BM_monthtext)->Unit(benchmark::kMillisecond);

void BM_monthhtml(benchmark::State& state)
{
    auto run = counted();
    const std::string path = twbench::runfile("bench_monthattend.htm");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::monthattendhtml(*run, path, 1));
    }
    std::filesystem::remove(path);
}
TW_BENCHMARK(BM_monthhtml)->Unit(benchmark::kMillisecond);

// ---- a key in a summary period's counts ------------------------------------------------------------

// One digit typed into a count of 1,000 students' summary period, row after row: 0 a period
// typed by hand (Summary--Range of Dates), 1 a hand period shown for editing (each well under a
// millisecond: the column is fitted to what a key typed, not the whole grid measured again).
void BM_periodkey(benchmark::State& state)
{
    const bool editing = state.range(0) == 1;
    tw::emptytable();
    tw::ClassRec c = twtest::makeclass(1000, 1, 0, 0, 0);
    if (editing) {
        tw::AttPeriodRec hand;
        hand.title = "Hand";
        hand.code = "H";
        tw::addperiod(c, hand, std::vector<tw::PeriodValues>(1001, tw::PeriodValues{"3", "1", tw::noperiodcounts}));
    }
    c.inuse = 10;
    c.filepath = "/tmp/Period.TLK";
    tw::classes[1] = std::move(c);
    tw::curclass = 1;
    std::unique_ptr<QWidget> window;
    tw::FlexGrid* grid = nullptr;
    if (editing) {
        auto* w = new tw::frmEatt(1);
        window.reset(w);
        w->List1->setCurrentRow(0);
        QApplication::processEvents();
        grid = w->Grid1;
    } else {
        auto* w = new tw::frmAtsum(1);
        window.reset(w);
        w->Hand->click();
        grid = w->Grid1;
    }
    int row = 0;
    for (auto _ : state) {
        row = row % 1000 + 1;
        grid->setSelection(row, 2, row, 2);
        QTest::keyClick(grid, Qt::Key_7);
    }
    state.SetLabel(grid->TextMatrix(1, 2).toStdString());
}
TW_BENCHMARK(BM_periodkey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One code typed in the register of a class of 1,000 students with every total shown, row after
// row on one day of its first month (a total refits the columns only when it gains a digit).
void BM_registerkey(benchmark::State& state)
{
    tw::emptytable();
    tw::ClassRec c = twtest::makeclass(1000, 1, 0, 0, 0);
    for (int s = 1; s <= 1000; ++s) {
        c.students[s].dailycodes.assign(1, tw::nodaycode);
    }
    tw::makedays(c, tw::MonthRange{9, 2026, 6, 2027});
    c.inuse = 10;
    c.filepath = "/tmp/Register.TLK";
    tw::classes[1] = std::move(c);
    tw::curclass = 1;
    auto w = std::make_unique<tw::frmAtt>(1, 15);
    w->mnuStudent->trigger();
    w->mnuDaily->trigger();
    tw::FlexGrid* grid = w->Grid1;
    int row = 0, key = 0;
    for (auto _ : state) {
        row = row % 1000 + 1;
        grid->setSelection(row, 3, row, 3);
        QTest::keyClick(grid, (++key & 1) ? Qt::Key_A : Qt::Key_L);
    }
    state.SetLabel(grid->TextMatrix(1, 3).toStdString());
}
TW_BENCHMARK(BM_registerkey)->Unit(benchmark::kMicrosecond);

}  // namespace
