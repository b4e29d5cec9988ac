// Text export and roster import of a large class: both must grow linearly with the students
// (10 times the students, at most 11 times the time).
#include "benchrun.h"

#include <array>
#include <map>

#include "core/textexport.h"
#include "core/textimport.h"
#include "platform/memory.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

const tw::ClassRec& bigclass(int students)
{
    static std::map<int, tw::ClassRec> made;
    auto it = made.find(students);
    if (it == made.end()) {
        it = made.emplace(students, twtest::makeclass(students, 20, 0, 0, 0)).first;
    }
    return it->second;
}

// Every names layout and the marks export with headers, written to a file.
void BM_export(benchmark::State& state)
{
    const tw::ClassRec& c = bigclass(static_cast<int>(state.range(0)));
    const std::string path = twbench::runfile("export.txt");
    for (auto _ : state) {
        for (tw::Integer layout : {40, 50, 60, 64, 70}) {
            tw::writetextfile(path, tw::namesexport(c, true, layout).bytes);
            tw::writetextfile(path, tw::marksexport(c, true, layout).bytes);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(std::to_string(state.range(0)) + " students");
}
TW_BENCHMARK(BM_export)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A roster file of every layout read into a new class (the IDs of the file are not all unique).
// With a second argument of 1 every line holds the same ID, so all but the first are replaced:
// the cost per student must stay bounded (10,000 such lines well under a second).
void BM_import(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool oneid = state.range(1) == 1;
    tw::ClassRec c = bigclass(n);
    if (oneid) {
        for (int i = 1; i <= n; ++i) {
            c.students[static_cast<std::size_t>(i)].id = "7";
        }
    }
    std::vector<std::string> paths;
    for (tw::Integer layout : {40, 50, 60, 64, 70}) {
        paths.push_back(twbench::runfolder().toStdString() + "/roster" + std::to_string(n) + "-" +
                        std::to_string(layout) + (oneid ? "-oneid" : "") + ".txt");
        twtest::spit(paths.back(), tw::namesexport(c, true, layout).bytes);
    }
    std::uint64_t seed = 1;
    tw::RandomSource rnd = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (auto _ : state) {
        std::array<tw::ClassRec, 5> into;
        int i = 0;
        for (tw::Integer layout : {40, 50, 60, 64, 70}) {
            tw::ClassRec& c = into[static_cast<std::size_t>(i)];
            tw::ImportResult r = tw::importroster(c, paths[static_cast<std::size_t>(i++)], layout, rnd);
            if (r.added != n) {
                state.SkipWithError("the import lost students");
            }
            benchmark::DoNotOptimize(c.students.data());
        }
        // Freeing the classes is not the import's work.
        state.PauseTiming();
        into = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(std::to_string(n) + " students" + (oneid ? ", one ID" : ""));
}
TW_BENCHMARK(BM_import)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    tw::keepfreedmemory();  // as the program does at start
    return twbench::runall(argc, argv);
}
