// Recounting every calculated summary period of a large class from its daily codes.
#include <benchmark/benchmark.h>

#include "attendance/attendance.h"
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
BENCHMARK(BM_periodsummary)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
