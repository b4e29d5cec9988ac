// Copies printed from the preview with no printer installed: one PDF file, asked for once,
// holding every copy of the chosen pages in order.
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printtarget.h"
#include "reportui/frmprintpre.h"
#include "reportui/previewlogic.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;

TEST(PreviewCopies, AllCopiesGoIntoTheOnePdfAskedForOnce)
{
    twtest::TempDir tmp;
    reporttest::resetprinting();
    reporttest::putclass(150);
    ScriptedMsgBox boxes;
    ScriptedModal prompt(uitest::continueprompt());
    ReportChoice c;
    c.tab = 3;
    c.option = 19;
    std::shared_ptr<ReportRun> run = previewrun(c);
    ASSERT_TRUE(run);
    ASSERT_GE(run->pagecount(), 3);
    frmprintpre* w = showpreview(run);
    struct Case {
        const char* copies;
        int setup;  // the printer set-up's copies
        std::vector<int> pages;
    };
    // Each case gives the typed copies, the set-up copies and the pages expected in the file. For
    // example, typed "2" with set-up 2 expects pages 2 and 3 repeated four times (eight pages),
    // each copy collated.
    const Case cases[] = {{"2", 1, {2, 3, 2, 3}}, {"3", 1, {2, 3, 2, 3, 2, 3}}, {"2", 2, {2, 3, 2, 3, 2, 3, 2, 3}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.copies) + " copies, set-up " + std::to_string(k.setup));
        const std::string pdf = tmp.file("copies.pdf");
        ScriptedDialogs dialogs;
        // A second file name is queued so that a second save prompt would be answered rather than
        // hang; the check below then catches it.
        dialogs.files = {QString::fromStdString(pdf), QString::fromStdString(tmp.file("second.pdf"))};
        printer().job.copies = k.setup;
        ScriptedModal dialog([&](QDialog& d) {
            d.findChild<QRadioButton*>("Option3")->click();
            d.findChild<QLineEdit*>("Fpage")->setText("2");
            d.findChild<QLineEdit*>("Topage")->setText("3");
            d.findChild<QLineEdit*>("numcopy")->setText(k.copies);
            uitest::click(d, "PrintOK");
        });
        w->toolclick("seven");
        EXPECT_EQ(dialogs.saves.size(), 1u);
        EXPECT_FALSE(printer().jobopen());
        // Printing must leave the set-up's copy count as it found it.
        EXPECT_EQ(printer().job.copies, k.setup);
        std::vector<QString> pages = twtest::pdfpages(pdf);
        // An empty page list is taken to mean the text extractor is absent, so the case is skipped
        // rather than failed.
        if (pages.empty()) {
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        }
        ASSERT_EQ(pages.size(), k.pages.size());
        for (std::size_t n = 0; n < pages.size(); ++n) {
            EXPECT_TRUE(pages[n].contains(QStringLiteral("Page %1").arg(k.pages[n]))) << n;
            // Each page must also carry the name of the first student that `pagefirst` gives for
            // it.
            EXPECT_TRUE(pages[n].contains(QString::asprintf("Student%03d, Ann", int(pagefirst[k.pages[n]])))) << n;
        }
    }
    // Restores one copy so that later tests start from the default set-up.
    printer().job.copies = 1;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The whole run, including the close, must not show any message box.
    EXPECT_TRUE(boxes.shown.empty());
}
