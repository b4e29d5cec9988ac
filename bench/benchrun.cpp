#include "benchrun.h"

#include <QDir>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/msgbox.h"

namespace twbench {

namespace {

QString folder;
benchmark::State* running = nullptr;  // the benchmark now running, if any
bool noteoutside = false;

// A note nobody answers: the benchmark it came up in ends with its words. Google Benchmark's
// ranged loop runs on after an error until its batch ends; a note ends the flow that asked, so
// each further pass ends as quickly.
void endbenchmark(const QString& what)
{
    if (!running) {
        std::cerr << what.toStdString() << std::endl;
        noteoutside = true;
        return;
    }
    if (!running->error_occurred()) {
        running->SkipWithError(what.toStdString().c_str());
    }
}

// The display the command line asks for, and whether any run it shows ended with an error.
class ErrorsFail : public benchmark::BenchmarkReporter {
public:
    explicit ErrorsFail(benchmark::BenchmarkReporter* shown) : shown_(shown) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            failed = failed || r.error_occurred;
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    bool failed = false;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

}  // namespace

const QString& runfolder() { return folder; }

std::string runfile(const std::string& name) { return (folder + "/" + QString::fromStdString(name)).toStdString(); }

benchmark::internal::Benchmark* add(const char* name, void (*fn)(benchmark::State&))
{
    return benchmark::RegisterBenchmark(name, [fn](benchmark::State& state) {
        running = &state;
        fn(state);
        running = nullptr;
    });
}

int runall(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Qt's temporary folder is empty when TMPDIR names no folder: never the root instead.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty()) {
        std::cerr << "The temporary folder \"" << qgetenv("TMPDIR").toStdString() << "\" is no folder" << std::endl;
        return 1;
    }
    QTemporaryDir own(temp + "/tallwick-bench-XXXXXX");
    if (!own.isValid()) {
        std::cerr << "No folder of the run's own in " << temp.toStdString() << ": "
                  << own.errorString().toStdString() << std::endl;
        return 1;
    }
    folder = own.path();
    tw::setunanswered(endbenchmark);
    ErrorsFail reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    tw::setunanswered({});
    folder.clear();
    return reporter.failed || noteoutside ? 1 : 0;
}

}  // namespace twbench
