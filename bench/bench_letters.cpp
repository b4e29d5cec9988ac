// Reading letters: an RTF letter whose one paragraph holds many formatted runs must read in
// time linear in its length (eight times the bytes, at most about nine times the time).
#include "benchrun.h"

#include <QTextDocument>

#include "platform/rtfcodec.h"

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

}  // namespace
