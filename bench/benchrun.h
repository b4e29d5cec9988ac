// What every benchmark program shares: a folder of the run's own for the files it writes, a note
// (or a dialog, or a window) that nobody answers ending the benchmark it came up in with an error,
// and an exit status that says whether any benchmark ended with an error.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <string>

namespace twbench {

// The run's own folder, made in the temporary folder before the first benchmark and removed when
// the run ends, so that runs side by side never write the same file.
const QString& runfolder();
// The path of the file `name` in the run's own folder.
std::string runfile(const std::string& name);

// Registers `fn` under `name`, as BENCHMARK does: a note nobody answers while it runs ends it
// with an error in the note's words, and is answered the way that ends the flow that asked.
benchmark::internal::Benchmark* add(const char* name, void (*fn)(benchmark::State&));

// Runs the benchmarks the command line names. Non-zero when a benchmark ended with an error, a
// note came up outside any benchmark, or the run's folder could not be made.
int runall(int argc, char** argv);

}  // namespace twbench

#define TW_BENCHMARK_CONCAT2(a, b) a##b
#define TW_BENCHMARK_CONCAT(a, b) TW_BENCHMARK_CONCAT2(a, b)
// BENCHMARK(fn), with the rule above.
#define TW_BENCHMARK(fn) \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* const TW_BENCHMARK_CONCAT(twbench_, __LINE__) = \
        ::twbench::add(#fn, fn)
