// Opening, saving and sorting a class: a teacher's class and a very large one.
#include "benchrun.h"

#include <QCoreApplication>

#include "core/classfile.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/sorting.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// Times reading a class file's raw bytes, parsing it into slot 1, saving it and sorting its
// students, for a 40-student and a 1,000-student generated class. The two shapes are picked by
// index from the benchmark's argument; `classfile` writes each fixture once and later runs reuse
// it. Reading and saving work through globals (`curclass`, the slot's `inuse` and `filepath`) set
// before the timed loop, and report failure through an emptied `filepath` or a nonzero
// `fileerror`. `main` creates the Qt core application and loads default values before any
// benchmark runs.
struct Shape {
    int students, titles, days, periods;
};
constexpr Shape shapes[] = {{40, 200, 180, 4}, {1000, 500, 180, 4}};

// Writes the fixture only when no file exists at the path, so a file left by an earlier run is
// read as it stands.
std::string classfile(int which)
{
    const Shape& s = shapes[which];
    std::string path = twbench::runfile("class" + std::to_string(which) + ".TLK");
    if (!tw::fileexists(path)) {
        twtest::spit(path, twtest::writetk8(twtest::makeclass(s.students, s.titles, s.days, s.periods, 2)));
    }
    return path;
}

void label(benchmark::State& state, int which)
{
    const Shape& s = shapes[which];
    state.SetLabel(std::to_string(s.students) + " students x " + std::to_string(s.titles) + " titles");
}

void BM_readbytes(benchmark::State& state)
{
    std::string path = classfile(static_cast<int>(state.range(0)));
    std::string bytes;
    for (auto _ : state) {
        tw::readwholefile(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The byte count uses the size from the last read; every pass reads the same file, so each
    // size is the same.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    label(state, static_cast<int>(state.range(0)));
}

void BM_readclass(benchmark::State& state)
{
    std::string path = classfile(static_cast<int>(state.range(0)));
    tw::curclass = 1;
    tw::classes[1].inuse = 10;
    for (auto _ : state) {
        // Emptying the slot is the caller's work, not the reader's.
        state.PauseTiming();
        tw::clearclass();
        state.ResumeTiming();
        // Set again on every pass, after the clearing, because `readclass` opens the slot's
        // `filepath`; an empty path afterwards counts as a failed open.
        tw::classes[1].filepath = path;
        tw::readclass();
        if (tw::classes[1].filepath.empty()) {
            state.SkipWithError("open failed");
            break;
        }
    }
    label(state, static_cast<int>(state.range(0)));
}

void BM_saveclass(benchmark::State& state)
{
    std::string path = classfile(static_cast<int>(state.range(0)));
    tw::curclass = 1;
    tw::classes[1].inuse = 10;
    tw::clearclass();
    tw::classes[1].filepath = path;
    tw::readclass();
    // Saves go to a separate file, so the fixture that the read benchmarks use is never
    // overwritten.
    tw::classes[1].filepath = twbench::runfile("saved.TLK");
    for (auto _ : state) {
        tw::saveclass();
        if (tw::fileerror != 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
    label(state, static_cast<int>(state.range(0)));
}

void BM_sortstudents(benchmark::State& state)
{
    const Shape& s = shapes[1];
    tw::ClassRec shuffled = twtest::makeclass(s.students, s.titles, s.days, s.periods, 2);
    tw::curclass = 1;
    tw::nameid = 82;  // by ID: the generated IDs are in no order
    for (auto _ : state) {
        state.PauseTiming();
        // The untimed copy gives every sort the same unsorted starting order.
        tw::classes[1] = shuffled;
        state.ResumeTiming();
        tw::sortstudents();
    }
    label(state, 1);
}

}  // namespace

TW_BENCHMARK(BM_readbytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
TW_BENCHMARK(BM_readclass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
TW_BENCHMARK(BM_saveclass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
TW_BENCHMARK(BM_sortstudents)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::keepfreedmemory();  // as the program does at start
    tw::defaultvalues();
    return twbench::runall(argc, argv);
}
