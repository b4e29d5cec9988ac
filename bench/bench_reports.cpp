// The report engine on a very large roster: the counting run of the roster report (it must grow
// in step with the students) and the replay of one page of it onto a preview page image (the
// same cost for the first, a middle and the last page); the full grades reports on a class of
// 1,000 students and 200 grade titles the same way, and the text file of report 1. Offscreen.
#include "benchrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "core/dates.h"
#include "core/globals.h"
#include "core/scheme.h"
#include "core/settings.h"
#include "platform/printtarget.h"
#include "reportengine/fullgrades.h"
#include "reportengine/rollbook.h"
#include "reportengine/run.h"
#include "reportui/workgrid.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// The class in slot 1: a roster of that many students, or the grade book below (-2).
int loaded = -1;

void putroster(int n)
{
    int& current = loaded;
    if (current == n) {
        return;
    }
    tw::ClassRec c = twtest::makeclass(n, 0, 0, 0, 0, 3);
    tw::emptytable();
    tw::curclass = 1;
    tw::classes[1] = std::move(c);
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
    tw::printer().reset();
    tw::printer().setPaperSize(tw::paperletter);
    tw::printer().setFontSize(10);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::runstate = 1;
    current = n;
}

// Draws one page of a run on a preview page image at screen resolution: the first page
// (state.range(0) 0), the middle one (1) or the last (2).
void drawpages(benchmark::State& state, const tw::ReportRun& run)
{
    const int n = run.pagecount();
    const int which[] = {1, (n + 1) / 2, n};
    const auto page = static_cast<tw::Integer>(which[state.range(0)]);
    const double devpertwip = 96.0 / tw::twipsperinch;
    QImage image(static_cast<int>(run.snap.geometry.sheetwidth * devpertwip),
                 static_cast<int>(run.snap.geometry.sheetheight * devpertwip), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        tw::PainterTarget target(painter, devpertwip);
        tw::printpage(run, target, page);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("page " + std::to_string(page) + " of " + std::to_string(n));
}

void BM_countrun(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    putroster(n);
    // The run's start (page set-up and the snapshot of the class) is measured on its own below.
    tw::reportcode = 19;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    auto run = tw::beginrun(19);
    int pages = 0;
    for (auto _ : state) {
        tw::countrun(run);
        pages = run->pagecount();
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel(std::to_string(n) + " students, " + std::to_string(pages) + " pages");
    state.SetItemsProcessed(state.iterations() * n);
}
TW_BENCHMARK(BM_countrun)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The start of a run: the snapshot copies the class, unless the last run holds it unchanged.
void BM_beginrun(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool changed = state.range(1) != 0;
    putroster(n);
    tw::setcurrentrun(tw::runreport(19));
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            tw::setcurrentrun(nullptr);
            state.ResumeTiming();
        }
        auto run = tw::beginrun(19);
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel(changed ? "class copied" : "class unchanged, shared");
}
TW_BENCHMARK(BM_beginrun)->Args({3000, 1})->Args({30000, 1})->Args({30000, 0})->Unit(benchmark::kMillisecond);

// 0 the first page, 1 the middle one, 2 the last, of a 30,000-student roster.
void BM_replaypage(benchmark::State& state)
{
    putroster(30000);
    static std::shared_ptr<tw::ReportRun> run;
    if (!run) {
        run = tw::runreport(19);
    }
    drawpages(state, *run);
}
TW_BENCHMARK(BM_replaypage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The counting run of the combined-classes report over five classes of 200 students who sit in
// all five (one entry of five class groups each), every title, period and option chosen.
void BM_combinedcount(benchmark::State& state)
{
    tw::emptytable();
    tw::RunChoice choice;
    for (int slot = 1; slot <= 5; ++slot) {
        tw::ClassRec c = twtest::makeclass(200, 6, 0, 2, 0, static_cast<unsigned>(slot));
        for (int i = 1; i <= 200; ++i) {
            c.students[static_cast<std::size_t>(i)].id = std::to_string(1000 + i);
        }
        c.inuse = 10;
        tw::classes[static_cast<std::size_t>(slot)] = std::move(c);
        choice.classslots.push_back(static_cast<tw::Integer>(slot));
        choice.chosenitems[static_cast<std::size_t>(slot)] = {6, 1, 2, 3, 4, 5, 6};
        choice.chosenperiods[static_cast<std::size_t>(slot)] = {2, 1, 2};
    }
    tw::curclass = 1;
    loaded = -4;
    choice.reportlist = {tw::Text()};
    for (int i = 1; i <= 200; ++i) {
        std::string e;
        for (int slot = 1; slot <= 5; ++slot) {
            e += std::to_string(i) + "//" + std::to_string(slot) + "//";
        }
        choice.reportlist.push_back(e + std::to_string(1000 + i));
    }
    tw::CombinedOptions& o = choice.combined;
    o.teachname = o.classname = o.grades = o.attandance = o.teachcomment = true;
    o.comment = o.avgerage = o.parent = true;
    o.allcomments = "Keep up the good work.";
    tw::nameid = 68;
    tw::printer().reset();
    tw::printer().setPaperSize(tw::paperletter);
    tw::printer().setFontSize(12);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::runstate = 1;
    tw::reportcode = 30;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    auto run = tw::beginrun(30, choice);
    for (auto _ : state) {
        run->pages.assign(1, tw::PageEntry{});
        run->students.clear();
        run->arg1 = {200, 0};
        tw::Integer page = 1;
        tw::countpart(*run, 1, 200, page);
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel("5 classes of 200, " + std::to_string(run->pagecount()) + " pages");
}
TW_BENCHMARK(BM_combinedcount)->Unit(benchmark::kMillisecond);

// ---- the full grades reports: 1,000 students and 200 grade titles -------------------------------

void putgradebook()
{
    if (loaded == -2) {
        return;
    }
    putroster(0);
    tw::ClassRec c = twtest::makeclass(1000, 200, 0, 4, 0, 5);
    tw::classes[1] = std::move(c);
    tw::classes[1].inuse = 10;
    tw::classes[1].weightmethod = 2;  // points
    tw::afterload();
    tw::totalpoints = 0;
    loaded = -2;
}

std::shared_ptr<tw::ReportRun> gradebookrun(tw::Integer code)
{
    putgradebook();
    tw::reportcode = code;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    return tw::beginrun(code);
}

// The counting run of report 11 (every student's block with its average, the legend and the
// category table).
void countgrades(benchmark::State& state)
{
    auto run = gradebookrun(11);
    for (auto _ : state) {
        tw::countrun(run);
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel(std::to_string(run->pagecount()) + " pages");
}
const auto* countgradesbm =
    twbench::add("BM_countrun/report11", countgrades)->Unit(benchmark::kMillisecond);

// One page of report 11 drawn on a preview page image: 0 the first, 1 the middle, 2 the last
// (the legend and category table).
void replaygrades(benchmark::State& state)
{
    static std::shared_ptr<tw::ReportRun> run;
    if (!run || loaded != -2) {
        run = gradebookrun(11);
        tw::countrun(run);
    }
    drawpages(state, *run);
}
const auto* replaygradesbm = twbench::add("BM_replaypage/report11", replaygrades)
                                 ->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The text file of report 1 (every student's codes and marks, the legend, the category table).
void writegrades(benchmark::State& state)
{
    auto run = gradebookrun(1);
    run->snap.options.printcode = true;
    tw::countrun(run);
    const std::string path = twbench::runfile("bench_fullgrades.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::fullgradesfile(*run, path));
    }
    QFile::remove(QString::fromStdString(path));
}
const auto* writegradesbm =
    twbench::add("BM_textwriter/report1", writegrades)->Unit(benchmark::kMillisecond);

// ---- the roll book (3) of 1,000 students and 200 grade titles -------------------------------

// The class in slot 1 and the roll book's run of it, its work grid built as the dispatcher does.
// Its titles are dated with four-digit years, or with two-digit ones (`twodigit`: "10/5/26").
std::shared_ptr<tw::ReportRun> rollbookrun(bool twodigit = false)
{
    static std::shared_ptr<tw::ReportRun> runs[2];
    std::shared_ptr<tw::ReportRun>& run = runs[twodigit ? 1 : 0];
    if (run) {
        return run;
    }
    putroster(0);
    tw::classes[1] = twtest::makeclass(1000, 200, 0, 0, 0, 5);
    tw::classes[1].inuse = 10;
    if (twodigit) {
        for (std::size_t j = 1; j < tw::classes[1].titles.size(); ++j) {
            std::string& d = tw::classes[1].titles[j].itemdate;
            d.erase(d.size() - 4, 2);  // "10/5/2026" -> "10/5/26"
        }
    }
    loaded = -3;
    tw::reportcode = 3;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    tw::RunChoice choice;
    choice.rollnameid = 68;
    choice.rollorder = tw::RollOrder::DateAll;
    choice.grid = tw::workgrid(tw::classes[1], choice, 3);
    run = tw::beginrun(3, choice);
    tw::countrun(run);
    return run;
}

void countrollbook(benchmark::State& state, bool twodigit)
{
    auto run = rollbookrun(twodigit);
    for (auto _ : state) {
        tw::countrun(run);
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel("1000 students, 200 titles" + std::string(twodigit ? " dated with two-digit years, " : ", ") +
                   std::to_string(run->pagecount()) + " pages");
}
void BM_countrun_rollbook(benchmark::State& state) { countrollbook(state, false); }
void BM_countrun_rollbook2(benchmark::State& state) { countrollbook(state, true); }

void BM_workgrid_rollbook(benchmark::State& state)
{
    auto run = rollbookrun();
    for (auto _ : state) {
        tw::WorkGrid g = tw::workgrid(*run->snap.cls, run->snap, 3);
        benchmark::DoNotOptimize(g.cells.data());
    }
}

// 0 the first page, 1 the middle one, 2 the last.
void BM_replaypage_rollbook(benchmark::State& state)
{
    drawpages(state, *rollbookrun());
}

void BM_textwriter_rollbook(benchmark::State& state)
{
    auto run = rollbookrun();
    twtest::TempDir tmp;
    const std::string path = tmp.file("rollbook.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::writereport(*run, path, 1));
    }
}

const bool rollbookregistered = [] {
    twbench::add("BM_countrun/report3", BM_countrun_rollbook)
        ->Unit(benchmark::kMillisecond);
    twbench::add("BM_countrun/report3_twodigityears", BM_countrun_rollbook2)
        ->Unit(benchmark::kMillisecond);
    twbench::add("BM_workgrid/report3", BM_workgrid_rollbook)
        ->Unit(benchmark::kMillisecond);
    twbench::add("BM_replaypage/report3", BM_replaypage_rollbook)
        ->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
    twbench::add("BM_textwriter/report3", BM_textwriter_rollbook)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

// ---- reading the dates of 200 titles ----------------------------------------------------------

// The roll book's cut of the year and the class's reader, over dates with a two-digit year (0)
// and a four-digit one (1): each splits the text once and reads the user's form once a run.
std::vector<std::string> titledates(bool fouryear)
{
    std::vector<std::string> out;
    for (int j = 0; j < 200; ++j) {
        const int month = 1 + j % 12, day = 1 + j % 28;
        out.push_back(std::to_string(month) + "/" + std::to_string(day) + "/" + (fouryear ? "2008" : "08"));
    }
    return out;
}

void BM_cutkey(benchmark::State& state)
{
    const std::vector<std::string> dates = titledates(state.range(0) == 1);
    for (auto _ : state) {
        for (const std::string& d : dates) {
            benchmark::DoNotOptimize(tw::cutkey(d));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}

void BM_textdate(benchmark::State& state)
{
    const std::vector<std::string> dates = titledates(state.range(0) == 1);
    for (auto _ : state) {
        for (const std::string& d : dates) {
            tw::Date out = 0;
            benchmark::DoNotOptimize(tw::textdate(d, out));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}

const bool datesregistered = [] {
    twbench::add("BM_cutkey", BM_cutkey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    twbench::add("BM_textdate", BM_textdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
