// The report engine on a very large roster: the counting run of the roster report (it must grow
// in step with the students) and the replay of one page of it onto a preview page image (the
// same cost for the first, a middle and the last page). Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "core/globals.h"
#include "core/settings.h"
#include "platform/memory.h"
#include "platform/printtarget.h"
#include "reportengine/run.h"
#include "support/fixturewriter.h"

namespace {

void putroster(int n)
{
    static int current = -1;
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
BENCHMARK(BM_countrun)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_beginrun)->Args({3000, 1})->Args({30000, 1})->Args({30000, 0})->Unit(benchmark::kMillisecond);

// 0 the first page, 1 the middle one, 2 the last, of a 30,000-student roster.
void BM_replaypage(benchmark::State& state)
{
    putroster(30000);
    static std::shared_ptr<tw::ReportRun> run;
    if (!run) {
        run = tw::runreport(19);
    }
    const int n = run->pagecount();
    const int which[] = {1, (n + 1) / 2, n};
    const auto page = static_cast<tw::Integer>(which[state.range(0)]);
    // A preview page at screen resolution.
    const double devpertwip = 96.0 / tw::twipsperinch;
    QImage image(static_cast<int>(run->snap.geometry.sheetwidth * devpertwip),
                 static_cast<int>(run->snap.geometry.sheetheight * devpertwip),
                 QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        tw::PainterTarget target(painter, devpertwip);
        tw::printpage(*run, target, page);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("page " + std::to_string(page) + " of " + std::to_string(n));
}
BENCHMARK(BM_replaypage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_combinedcount)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    tw::keepfreedmemory();  // as the program does at start
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
