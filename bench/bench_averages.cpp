// Every student's average and letter grade of a whole class, by each grading method, with the
// drop options on: a teacher's class and a very large one.
#include "benchrun.h"

#include "core/globals.h"
#include "core/marks.h"
#include "grading/averages.h"
#include "grading/rounding.h"
#include "support/fixturewriter.h"

namespace {

struct Shape {
    int students, titles;
};
constexpr Shape shapes[] = {{40, 200}, {1000, 500}};

// The generated class with a full scheme of the method: weights per title and per type adding
// up to 100, drops by type and the single lowest where the method has them.
tw::ClassRec schemeclass(int which, int method)
{
    const Shape& s = shapes[which];
    tw::ClassRec c = twtest::makeclass(s.students, s.titles, 0, 0, 0);
    const int n = c.ntitles;
    c.itemweights.assign(static_cast<std::size_t>(n) + 1, tw::Currency());
    c.countflags.assign(static_cast<std::size_t>(n) + 1, tw::Currency(1));
    int regular = 0;
    for (int i = 1; i <= n; ++i) {
        regular += c.titles[i].itemtype != "X ";
        if (c.titles[i].countin == "N") {
            c.countflags[i] = 2;
        }
    }
    for (int i = 1; i <= n; ++i) {
        c.itemweights[i] = c.titles[i].itemtype == "X "
                               ? tw::Currency::fromRaw(500)
                               : tw::Currency::fromDouble(100.0 / regular);
    }
    c.typeweights[12] = 50;  // "T "
    c.typeweights[10] = 30;  // "Q "
    c.typeweights[9] = 20;   // "P "
    c.typeweights[13] = 5;   // "X "
    c.weightmethod = static_cast<tw::Integer>(method);
    c.dropabs = -1;
    c.dropsingle = (method == 0 || method == 1) ? -1 : 0;
    c.droptype = -1;
    c.dropflags[10] = 2;
    c.inuse = 10;
    return c;
}

void BM_studentavg_all(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const int method = static_cast<int>(state.range(1));
    tw::defaultvalues();
    tw::letternames();
    tw::letterlegends();
    tw::curclass = 1;
    tw::classes[1] = schemeclass(which, method);
    tw::totalpoints = 0;
    const int n = tw::classes[1].nstudents;
    tw::TypeCounts counts;
    tw::TypeAmounts earned;
    tw::TypeAmounts possible;
    for (auto _ : state) {
        for (int k = 1; k <= n; ++k) {
            tw::curindex = static_cast<tw::Integer>(k);
            tw::studentavg(counts, earned, possible);
            tw::Integer row = 0;
            benchmark::DoNotOptimize(tw::lettergrade(row));
        }
    }
    const Shape& s = shapes[which];
    state.SetLabel(std::to_string(s.students) + " students x " + std::to_string(s.titles) +
                   " titles, method " + std::to_string(method));
    state.SetItemsProcessed(state.iterations() * n);
}

TW_BENCHMARK(BM_studentavg_all)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// The marks of a class as the averages read them, one after another: plain numbers, numbers with a
// decimal comma, and the zero codes, which are no plain number and go the full rule's way. A mark
// is read where it stands, so none of them costs a copy.
void BM_markvalue(benchmark::State& state)
{
    static const char* const marks[] = {"85", "92.5", "7,5", "CUT", "100", "NON", " 88 ", "0,25",
                                        "CUT", "64", "NON", "99.75"};
    for (auto _ : state) {
        for (const char* m : marks) {
            benchmark::DoNotOptimize(tw::markvalue(m));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(marks)));
}

TW_BENCHMARK(BM_markvalue);

}  // namespace

int main(int argc, char** argv)
{
    return twbench::runall(argc, argv);
}
