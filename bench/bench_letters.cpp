// Reading letters: an RTF letter whose one paragraph holds many formatted runs must read in
// time linear in its length (eight times the bytes, at most about nine times the time). Keys in
// such a letter in the word processor.
#include "benchrun.h"

#include <QTest>
#include <QTextDocument>

#include "platform/richtext.h"
#include "platform/rtfcodec.h"
#include "tools/frmwrdproc.h"

namespace {

// One paragraph of `bytes` bytes of short runs that change bold, italic, underline, colour and
// font, as a letter pasted from a formatted page is.
QByteArray runsletter(int bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                     "{\\colortbl;\\red200\\green0\\blue0;}\\pard\\plain ";
    static const char* runs[] = {"{\\b bold }", "{\\i italic }", "\\ul under\\ulnone  ",
                                 "{\\cf1 red }", "{\\f1 arial }", "plain "};
    for (int i = 0; rtf.size() < bytes; ++i) {
        rtf += runs[i % 6];
    }
    return rtf + "\\par}";
}

void BM_readrtf(benchmark::State& state)
{
    const QByteArray rtf = runsletter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        tw::readrtf(doc, rtf);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetLabel(std::to_string(rtf.size() / 1024) + " KB in one paragraph");
}
TW_BENCHMARK(BM_readrtf)->Arg(128 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// A hundred keys in a 64 KB letter of short runs: Right moving the caret (0), or Shift+Left
// shrinking a selection of the whole letter (1). Each key moves the caret and sets the Format
// menu's marks, which the toolbar's B, I and U show, once from the look under it or over the
// whole selection.
// The keys, apart so that an instruction count can take them alone.
[[gnu::noinline]] void letterkeys(QWidget* box, bool select)
{
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(box, select ? Qt::Key_Left : Qt::Key_Right, select ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void BM_letterkeys(benchmark::State& state)
{
    tw::frmwrdproc w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.RichTextBox1->setTextRTF(runsletter(64 * 1024));
    w.show();
    const bool select = state.range(0) == 1;
    const int length = w.RichTextBox1->length();
    for (auto _ : state) {
        state.PauseTiming();
        w.RichTextBox1->setSel(select ? 0 : length / 2, select ? length : 0);
        state.ResumeTiming();
        letterkeys(w.RichTextBox1, select);
    }
    state.SetLabel(select ? "Shift+Left in a whole-letter selection" : "Right, caret only");
}
TW_BENCHMARK(BM_letterkeys)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
