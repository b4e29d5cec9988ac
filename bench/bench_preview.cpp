// The preview of a 750-page roster: showing its first, middle and last page at 100 % and 150 %
// (the page list's choice, redrawn from the page map); saving a 1,000-student report as HTML.
// Offscreen.
#include "benchrun.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "core/globals.h"
#include "core/settings.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/printtarget.h"
#include "reportengine/run.h"
#include "reportui/frmprintpre.h"
#include "reportui/reportexport.h"
#include "support/fixturewriter.h"

namespace {

void putroster(int n)
{
    tw::ClassRec c = twtest::makeclass(n, 0, 0, 0, 0, 3);
    tw::emptytable();
    tw::curclass = 1;
    tw::classes[1] = std::move(c);
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
}

// The preview of a roster of about 750 pages, counted once.
tw::frmprintpre* preview()
{
    static tw::frmprintpre* w = nullptr;
    if (w) {
        return w;
    }
    tw::printer().reset();
    tw::printer().setPaperSize(tw::paperletter);
    tw::printer().setFontSize(12);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::runstate = 1;
    putroster(2000);
    int per = std::max(tw::runreport(19)->pagecount(), 1);
    putroster(2000 * 750 / per);
    w = tw::showpreview(tw::runreport(19));
    return w;
}

void BM_previewpage(benchmark::State& state)
{
    tw::frmprintpre* w = preview();
    const int n = w->pages();
    const int which[] = {1, (n + 1) / 2, n};
    const int page = which[state.range(0)];
    w->size->setCurrentIndex(state.range(1) ? 4 : 2);
    int other = page == 1 ? 2 : page - 1;
    for (auto _ : state) {
        // Each iteration shows the page anew (from another page, as paging does).
        state.PauseTiming();
        w->pagenum->blockSignals(true);
        w->pagenum->setCurrentIndex(other - 1);
        w->pagenum->blockSignals(false);
        state.ResumeTiming();
        w->pagenum->setCurrentIndex(page - 1);
        benchmark::DoNotOptimize(w->picture1->image.constBits());
    }
    state.SetLabel("page " + std::to_string(page) + " of " + std::to_string(n) + " at " +
                   (state.range(1) ? "150 %" : "100 %"));
}
TW_BENCHMARK(BM_previewpage)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Saving a report of 1,000 students as HTML: 0 the generic page built from the report's text,
// 1 the whole save (the text writer into the temporary file, the page, the file written). The
// full-grades report (1) when this build has its writer, else the contact forms (20).
void BM_savehtml(benchmark::State& state)
{
    static std::shared_ptr<tw::ReportRun> run;
    static std::string text;
    static tw::Integer code = 0;
    if (!run) {
        tw::ClassRec c = twtest::makeclass(1000, 40, 0, 2, 0, 3);
        tw::emptytable();
        tw::curclass = 1;
        tw::classes[1] = std::move(c);
        tw::classes[1].inuse = 10;
        tw::classes[1].filepath = "/data/Large Class.TLK";
        tw::nameid = 68;
        tw::printer().reset();
        tw::printer().setPaperSize(tw::paperletter);
        tw::printer().setFontSize(12);
        tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
        tw::runstate = 1;
        const tw::ReportDef* one = tw::reportdef(1);
        code = one && one->write ? 1 : 20;
        run = tw::runreport(code);
        const std::string path = twbench::runfile("bench-savehtml.txt");
        tw::writetext(*run, path, 1);
        tw::readwholefile(path, text);
        QFile::remove(QString::fromStdString(path));
    }
    const std::string out = twbench::runfile("bench-savehtml.htm");
    int flag = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            std::string page = tw::htmlpage(text, "Large Class");
            benchmark::DoNotOptimize(page.data());
        } else {
            tw::ScriptedDialogs dialogs;
            dialogs.files = {QString::fromStdString(out)};
            tw::savehtml(*run, 1, flag);
        }
    }
    QFile::remove(QString::fromStdString(out));
    state.SetLabel("report " + std::to_string(code) + ", " + std::to_string(text.size() / 1024) +
                   " KiB of text" + (state.range(0) ? ", whole save" : ", page only"));
}
TW_BENCHMARK(BM_savehtml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
