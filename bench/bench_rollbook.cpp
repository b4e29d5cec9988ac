// Opening the roll book view of a large class: the whole grid filled, failing marks coloured.
#include "benchrun.h"

#include "core/globals.h"
#include "platform/flexgrid.h"
#include "records/frmrollbook.h"
#include "support/fixturewriter.h"

namespace {

void BM_rollbookview(benchmark::State& state)
{
    tw::emptytable();
    tw::classes[1] = twtest::makeclass(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0, 0, 0);
    tw::classes[1].inuse = 10;
    tw::curclass = 1;
    tw::nameid = 68;
    for (auto _ : state) {
        tw::FRMROLLBOOK view(1);
        benchmark::DoNotOptimize(view.Grid1->Rows());
    }
}
TW_BENCHMARK(BM_rollbookview)->Args({40, 200})->Args({1000, 500})->Unit(benchmark::kMillisecond);

}  // namespace
