/*
 * Builds the zoom and page list entries, maps a zoom entry to its factor, reads the print dialog's
 * answer into a page range, and prints that range in copies through a PageSink. printrange clamps
 * what the dialog gives before printcopies uses it. PrinterSink sends each step to the shared
 * printer. runstate is set to 1 on every return of printcopies, and a value of 2 is read as a
 * cancel.
 */
#include "reportui/previewlogic.h"

#include <algorithm>

#include "core/globals.h"
#include "core/numbers.h"
#include "reportengine/printprogress.h"
#include "reportengine/run.h"

namespace tw {

namespace {

constexpr int zooms[] = {50, 75, 100, 125, 150};

// A box's whole number (the dialog refuses any other text at its OK); 0 when there is none.
int number(const QString& s)
{
    return boxwholenumber(s.toStdString()).value_or(0);
}

}  // namespace

QStringList zoomentries()
{
    QStringList out;
    for (int z : zooms) {
        out << QStringLiteral(" %1 %").arg(z);
    }
    return out;
}

QStringList pageentries(int count)
{
    QStringList out;
    for (int p = 1; p <= count; ++p) {
        out << QStringLiteral("Page  %1").arg(p);
    }
    return out;
}

// Entries 0 and 4 give 0.55 and 1.4, not the 0.5 and 1.5 their labels show; the others divide
// their label by 100, so entry 3 gives 1.25.
double zoomfactor(int entry)
{
    entry = std::clamp(entry, 0, 4);
    if (entry == 4) {
        return 1.4;
    }
    if (entry == 0) {
        return 0.55;
    }
    return zooms[entry] / 100.0;
}

PrintRange printrange(Integer answer, const QString& single, const QString& from,
                      const QString& to, const QString& copies, int pagecount)
{
    PrintRange r;
    if (answer == -230) {
        r.first = r.last = number(single);
    } else if (answer == -250) {
        r.first = number(from);
        r.last = number(to);
    } else {
        r.first = 1;
        r.last = pagecount;
    }
    // Example: from 0 to 9 with 5 pages gives 1..5; with no pages last ends at 0, below first, so
    // printcopies prints nothing.
    r.first = std::max(r.first, 1);
    r.last = std::max(r.last, r.first);
    r.last = std::min(r.last, pagecount);
    r.copies = std::max(number(copies), 1);
    return r;
}

bool printcopies(PageSink& sink, const PrintRange& r, bool monthly)
{
    runstate = 1;
    if (r.first > r.last) {
        return true;  // nothing in range: no empty job either
    }
    // Several copies go in a single job only when the sink accepts them (PrinterSink does only
    // when printing to a file); otherwise each copy is a job of its own.
    const int jobs = r.copies > 1 && sink.copiesinonejob(r.copies) ? 1 : r.copies;
    for (int copy = 1; copy <= jobs; ++copy) {
        for (int n = r.first; n <= r.last; ++n) {
            if (monthly) {
                sink.landscape();
            }
            sink.page(n);
            // A cancel or printer failure kills the job after the page just drawn and skips any
            // copies still to come.
            if (sink.cancelled()) {
                sink.killdoc();
                sink.restore();
                runstate = 1;
                return false;
            }
            if (n < r.last) {
                sink.newpage();  // no blank sheet after the last page
            }
        }
        sink.enddoc();
        sink.restore();
    }
    runstate = 1;
    return true;
}

void PrinterSink::page(int n) { printpage(run_, printer(), static_cast<Integer>(n)); }
void PrinterSink::newpage() { printer().NewPage(); }
void PrinterSink::enddoc()
{
    printer().EndDoc();
    closeprogress();
}
void PrinterSink::killdoc()
{
    printer().KillDoc();
    printer().EndDoc();
    closeprogress();
}
void PrinterSink::restore()
{
    if (printpaper > 0) {
        printer().setPaperSize(printpaper);
    }
    if (printorient > 0) {
        printer().setOrientation(printorient);
    }
}
void PrinterSink::landscape() { printer().setOrientation(orientlandscape); }
bool PrinterSink::cancelled() { return runstate == 2 || printer().failed(); }
bool PrinterSink::copiesinonejob(int copies)
{
    if (!printer().printstofile()) {
        return false;
    }
    printer().setcopiesofjob(copies);
    return true;
}

}  // namespace tw
