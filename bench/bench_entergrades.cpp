// Storing one grade title's marks for a large class, the way the grade entry portal does (the
// marks read from its grid, appended with the title), and deleting the first title of a class
// of 1000 students by 500 titles.
#include "benchrun.h"

#include <QString>

#include "core/records.h"
#include "platform/flexgrid.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"
#include "support/fixturewriter.h"

namespace {

tw::ClassRec large(int nstudents, int ntitles)
{
    tw::ClassRec c = twtest::makeclass(nstudents, ntitles, 0, 0, 0);
    c.itemweights.assign(static_cast<std::size_t>(ntitles) + 1, tw::Currency());
    c.countflags.assign(static_cast<std::size_t>(ntitles) + 1, tw::Currency(1));
    return c;
}

// One title's marks for 1000 students: from the portal's (hidden) grid into the class.
void BM_entergrades_store(benchmark::State& state)
{
    const tw::ClassRec base = large(1000, 20);
    tw::FlexGridModel grid;
    grid.setRows(1001);
    grid.setCols(3);
    for (int r = 1; r <= 1000; ++r) {
        grid.setTextMatrix(r, 2, QString::number(r % 101));
    }
    for (auto _ : state) {
        state.PauseTiming();
        tw::ClassRec c = base;
        state.ResumeTiming();
        std::vector<tw::Text> marks(1001);
        for (int r = 1; r <= 1000; ++r) {
            marks[static_cast<std::size_t>(r)] = tw::toclass(grid.TextMatrix(r, 2));
        }
        tw::GradeTitleRec t;
        t.title = "Final";
        bool ok = tw::appendtitle(c, t, std::move(marks), tw::Currency(), tw::Currency(1));
        benchmark::DoNotOptimize(ok);
    }
}
TW_BENCHMARK(BM_entergrades_store)->Name("BM_entergrades/store_1000")->Unit(benchmark::kMillisecond);

// Deleting the first title: every student's 500 marks move down one place.
void BM_entergrades_delete(benchmark::State& state)
{
    const tw::ClassRec base = large(1000, 500);
    for (auto _ : state) {
        state.PauseTiming();
        tw::ClassRec c = base;
        state.ResumeTiming();
        bool ok = tw::deletetitle(c, 1);
        benchmark::DoNotOptimize(ok);
    }
}
TW_BENCHMARK(BM_entergrades_delete)->Name("BM_entergrades/delete_first_1000x500")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return twbench::runall(argc, argv);
}
