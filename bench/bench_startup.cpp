// The program's start-up up to a shown frame with the sample class open, and the class
// window's grid redraw for a teacher's class and a very large one. Offscreen.
#include "benchrun.h"

#include <QApplication>
#include <memory>

#include "core/globals.h"
#include "core/marks.h"
#include "core/settings.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "platform/settingsstore.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// A program folder with the sample class and a settings store of this version.
std::string prepare()
{
    const QString dir = twbench::runfolder();
    tw::setsettingsfolder(dir + "/settings");
    tw::SaveSetting(tw::appname, "startup", "VERSION", "8");
    tw::SaveSetting(tw::appname, "startup", "DIRFILE", dir);
    tw::setprogramfolder(dir.toStdString());
    std::string sample = dir.toStdString() + "/Sample8.TLK";
    twtest::spit(sample, twtest::writetk8(twtest::makeclass(30, 12, 180, 4, 1)));
    return sample;
}

void startonce(const std::string& sample)
{
    auto frame = std::make_unique<tw::MDIForm1>(QString::fromStdString(sample));
    frame->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(frame.get());
}

// The very first start of the process: styles, fonts and the platform are set up on the way.
void BM_startup_first(benchmark::State& state)
{
    const std::string sample = prepare();
    for (auto _ : state) {
        startonce(sample);
    }
}

void BM_startup(benchmark::State& state)
{
    const std::string sample = prepare();
    for (auto _ : state) {
        startonce(sample);
    }
}

struct Shape {
    int students, titles;
};
constexpr Shape shapes[] = {{40, 200}, {1000, 500}};

void BM_showform3(benchmark::State& state)
{
    const Shape& s = shapes[state.range(0)];
    tw::classes[1] = twtest::makeclass(s.students, s.titles, 0, 0, 0);
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
    tw::Form1 w;
    w.settag(1);
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        w.showform3();
        QApplication::processEvents();  // and drawn
    }
    state.SetLabel(std::to_string(s.students) + " students x " + std::to_string(s.titles) + " titles");
}

// A class window brought to the front, another class behind it, each a teacher's class of 40
// students by 200 titles: its activation step and everything the frame redraws for it.
void BM_activation(benchmark::State& state)
{
    const QString dir = twbench::runfolder();
    tw::setsettingsfolder(dir + "/settings");
    tw::SaveSetting(tw::appname, "startup", "VERSION", "8");
    tw::SaveSetting(tw::appname, "startup", "DIRFILE", dir);
    tw::setprogramfolder(dir.toStdString());
    QStringList files;
    for (const char* name : {"/A.TLK", "/B.TLK"}) {
        const std::string path = dir.toStdString() + name;
        twtest::spit(path, twtest::writetk8(twtest::makeclass(40, 200, 0, 0, 0)));
        files << QString::fromStdString(path);
    }
    auto frame = std::make_unique<tw::MDIForm1>(files);
    frame->show();
    QApplication::processEvents();
    tw::Form1* windows[] = {tw::classwin[0], tw::classwin[1]};
    int k = 0;
    for (auto _ : state) {
        frame->holdfront(windows[k]);
        QApplication::processEvents();  // and drawn
        k = 1 - k;
    }
}

}  // namespace

TW_BENCHMARK(BM_startup_first)->Iterations(1)->Unit(benchmark::kMillisecond);
TW_BENCHMARK(BM_startup)->Unit(benchmark::kMillisecond);
TW_BENCHMARK(BM_showform3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
TW_BENCHMARK(BM_activation)->Unit(benchmark::kMillisecond);
