// The preview's arithmetic and its printing loop, apart from the window: the zoom and page
// lists, the zoom factors, the page range of the print dialog's answer, and the copies.
#pragma once

#include <QString>
#include <QStringList>

#include "core/types.h"

namespace tw {

struct ReportRun;

QStringList zoomentries();          // " 50 %" .. " 150 %"
QStringList pageentries(int count);  // "Page  1" ..
// The drawing factor of a zoom entry (0..4): 150 % draws at 1.4, 50 % at 0.55.
double zoomfactor(int entry);

// What the print dialog answered, turned into pages and copies.
struct PrintRange {
    int first = 1, last = 1, copies = 1;
    bool operator==(const PrintRange&) const = default;
};
// `answer` is curindex after the dialog (-230 single page, -250 a range, anything else all);
// the texts are the dialog's boxes.
PrintRange printrange(Integer answer, const QString& single, const QString& from,
                      const QString& to, const QString& copies, int pagecount);

// Where the preview's pages go when printed: one job per copy, or all copies in one job.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void page(int n) = 0;        // draws page n
    virtual void newpage() = 0;
    virtual void enddoc() = 0;           // ends the job (one copy)
    virtual void killdoc() = 0;          // drops the job being printed
    virtual void restore() = 0;          // paper size and orientation as the teacher chose
    virtual void landscape() = 0;        // the monthly grid prints every page in landscape
    virtual bool cancelled() = 0;        // the teacher cancelled during the last page
    // True when all `copies` go into one job (a PDF file: one file, asked for once); the sink
    // then makes that job print them.
    virtual bool copiesinonejob(int copies) { return false; }
};

// Prints the range in copies; false when cancelled (the job of that copy is dropped).
bool printcopies(PageSink& sink, const PrintRange& r, bool monthly);

// The real sink: the run's pages on the printer.
class PrinterSink : public PageSink {
public:
    explicit PrinterSink(const ReportRun& run) : run_(run) {}
    void page(int n) override;
    void newpage() override;
    void enddoc() override;
    void killdoc() override;
    void restore() override;
    void landscape() override;
    bool cancelled() override;
    bool copiesinonejob(int copies) override;

private:
    const ReportRun& run_;
};

}  // namespace tw
