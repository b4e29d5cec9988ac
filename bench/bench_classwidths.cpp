// Layouts that fit their columns to the widest text of the whole class: the counting run of
// Missing Grades (report 2) and the replay of one page of the contact sheet (20), the attendance
// reports (9 and 16) and the legend of report 11. A page drawn costs the same whatever the size
// of the class it belongs to. Offscreen.
#include "benchrun.h"

#include <QImage>
#include <QPainter>

#include "core/globals.h"
#include "core/settings.h"
#include "platform/printtarget.h"
#include "reportengine/run.h"
#include "support/fixturewriter.h"

namespace {

void putclass(int students, int titles, int periods)
{
    tw::emptytable();
    tw::curclass = 1;
    tw::classes[1] = twtest::makeclass(students, titles, 0, periods, 0, 7);
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
    tw::printer().reset();
    tw::printer().setPaperSize(tw::paperletter);
    tw::printer().setFontSize(10);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::runstate = 1;
}

std::shared_ptr<tw::ReportRun> counted(tw::Integer code, const tw::RunChoice& choice = {})
{
    tw::reportcode = code;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    tw::RunChoice c = choice;
    c.options = tw::printoptions;
    auto run = tw::beginrun(code, c);
    tw::countrun(run);
    return run;
}

// The counting run of Missing Grades: state.range(0) students, state.range(1) titles.
void BM_countrun_missing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0)), titles = static_cast<int>(state.range(1));
    putclass(n, titles, 0);
    auto run = counted(2);
    for (auto _ : state) {
        tw::countrun(run);
        benchmark::DoNotOptimize(run.get());
    }
    state.SetLabel(std::to_string(n) + " students, " + std::to_string(titles) + " titles, " +
                   std::to_string(run->pagecount()) + " pages");
}

// The middle page of a run over 1,000 students drawn on a preview page image; report 11's last
// page (its legend).
void replay(benchmark::State& state, const tw::ReportRun& run, bool last = false)
{
    const int n = run.pagecount();
    const auto page = static_cast<tw::Integer>(last ? n : (n + 1) / 2);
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

void BM_replaypage_contact(benchmark::State& state)
{
    putclass(1000, 0, 0);
    replay(state, *counted(20));
}

void BM_replaypage_report9(benchmark::State& state)
{
    putclass(1000, 0, 4);
    tw::RunChoice choice;
    choice.periodindex = 1;
    replay(state, *counted(9, choice));
}

void BM_replaypage_report16(benchmark::State& state)
{
    putclass(1000, 0, 4);
    replay(state, *counted(16));
}

void BM_replaypage_report11legend(benchmark::State& state)
{
    putclass(1000, 200, 0);
    tw::classes[1].weightmethod = 2;
    replay(state, *counted(11), true);
}

const bool registered = [] {
    twbench::add("BM_countrun/missinggrades", BM_countrun_missing)
        ->Args({60, 30})->Args({1000, 30})->Unit(benchmark::kMillisecond);
    twbench::add("BM_replaypage/contact", BM_replaypage_contact)->Unit(benchmark::kMillisecond);
    twbench::add("BM_replaypage/report9", BM_replaypage_report9)->Unit(benchmark::kMillisecond);
    twbench::add("BM_replaypage/report16", BM_replaypage_report16)->Unit(benchmark::kMillisecond);
    twbench::add("BM_replaypage/report11legend", BM_replaypage_report11legend)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
