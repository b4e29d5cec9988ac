// Rich-text letters on a recording printer: the line width between the margins, line breaks
// inside the drawing rectangle, page breaks, and a job that ends when nothing fits.
#include <QPointF>
#include <optional>
#include <QTextDocument>
#include <map>
#include <gtest/gtest.h>

#include "platform/richtext.h"
#include "platform/rtfcodec.h"
#include "reportengine/richprint.h"
#include "reportengine/run.h"
#include "platform/msgbox.h"
#include "reporttest.h"
#include "support/sheettarget.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "core/settings.h"

using namespace tw;

namespace {

PageGeometry lettersheet(double strip)
{
    PageGeometry g;
    g.sheetwidth = 12240;
    g.sheetheight = 15840;
    g.printleft = g.printtop = strip;
    g.printwidth = 12240 - 2 * strip;
    g.printheight = 15840 - 2 * strip;
    return g;
}

QByteArray letter(int paragraphs, int fontsize = 24)
{
    QByteArray body = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs" + QByteArray::number(fontsize) + " ";
    for (int i = 0; i < paragraphs; ++i) {
        body += "Paragraph " + QByteArray::number(i) +
                " holds a sentence long enough to wrap across the line more than once when it is laid out "
                "between margins of one inch on a letter sheet.\\par ";
    }
    return body + "}";
}

}  // namespace

TEST(RichPrint, LineWidthIsTheSheetLessBothMarginsWhateverTheStrip)
{
    for (double strip : {0.0, 300.0}) {
        RecordingTarget t;
        t.setgeometry(lettersheet(strip));
        RichTextBox box;
        EXPECT_EQ(rtftarget(box, 1440, 1440, t), 9360);
        EXPECT_EQ(box.linewidth(), 9360);
    }
}

TEST(RichPrint, PagesLinesAndMargins)
{
    struct Case {
        int paragraphs;
        int pages;
    };
    for (Case c : {Case{1, 1}, Case{60, 0}}) {
        SCOPED_TRACE(c.paragraphs);
        RecordingTarget t;
        t.setgeometry(lettersheet(300));
        QTextDocument doc;
        readrtf(doc, letter(c.paragraphs));
        int pages = printrtf(doc, 1440, 1440, 1440, 1440, t);
        int breaks = 0;
        bool blankfirst = true;
        bool afterbreak = true;
        QString printed;
        for (const auto& op : t.ops) {
            if (op.kind == RecordingTarget::PageOp) {
                ++breaks;
                afterbreak = true;
                continue;
            }
            if (op.kind != RecordingTarget::TextOp) continue;
            if (afterbreak) {
                blankfirst = blankfirst && op.text == " ";  // every page opens with one blank line
                afterbreak = false;
                continue;
            }
            printed += op.text;
            // Inside the drawing rectangle: one inch from each edge, less the strip.
            EXPECT_GE(op.x, 1440 - 300 - 0.01);
            EXPECT_LE(op.x + measuretextwidth(op.text.trimmed(), op.font), 12240 - 1440 - 300 + 1);
            EXPECT_GE(op.y, 1440 - 300 - 0.01);
            EXPECT_LE(op.y + measuretextheight(op.font), 15840 - 1440 - 300 + 1);
        }
        EXPECT_TRUE(blankfirst);
        EXPECT_EQ(pages, breaks + 1);
        if (c.pages) {
            EXPECT_EQ(pages, c.pages);
        } else {
            EXPECT_GT(pages, 2);
        }
        // Every word is printed once, in order.
        QString expected = doc.toPlainText().remove('\n').remove(' ');
        EXPECT_EQ(printed.remove(' '), expected);
    }
}

TEST(RichPrint, AlignmentAndANothingFitsPageEndsTheJob)
{
    RecordingTarget t;
    t.setgeometry(lettersheet(0));
    QTextDocument doc;
    readrtf(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\qr Right\\par\\qc Middle\\par}");
    printrtf(doc, 1440, 1440, 1440, 1440, t);
    for (const auto& op : t.ops) {
        if (op.text == "Right") {
            EXPECT_NEAR(op.x + measuretextwidth("Right", op.font), 12240 - 1440, 1);
        }
        if (op.text == "Middle") {
            EXPECT_NEAR(op.x + measuretextwidth("Middle", op.font) / 2, 12240 / 2.0, 1);
        }
    }
    // Margins that leave no room: one page, then the end, never a loop of empty pages.
    RecordingTarget none;
    none.setgeometry(lettersheet(0));
    QTextDocument big;
    readrtf(big, letter(3));
    EXPECT_EQ(printrtf(big, 1440, 7900, 1440, 7900, none), 1);
    for (const auto& op : none.ops) EXPECT_NE(op.kind, RecordingTarget::PageOp);
}

// A report's page set-up moves the target's origin to its margins; a letter printed after it
// still stands one inch from the sheet's edges.
TEST(RichPrint, TheLetterSetsItsOwnOriginWhateverAReportLeft)
{
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    for (bool afterreport : {false, true}) {
        SCOPED_TRACE(afterreport);
        twtest::SheetTarget t;
        t.setgeometry(lettersheet(300));
        if (afterreport) {
            pagesetup(t, false, 12240, 15840);
            ASSERT_NE(t.ScaleLeft(), 0);
        }
        const PageGeometry before = t.geometry();
        QTextDocument doc;
        readrtf(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Hello\\par}");
        printrtf(doc, 1440, 1440, 1440, 1440, t);
        ASSERT_EQ(t.onsheet.count("Hello"), 1u);
        EXPECT_NEAR(t.onsheet["Hello"].x(), 1440, 0.01);
        EXPECT_NEAR(t.onsheet["Hello"].y(), 1440, 0.01);
        // The report's own origin is back for whatever draws next.
        EXPECT_EQ(t.geometry(), before);
    }
}

namespace {

// Where pdftotext first finds a word in a PDF: its left and top edges in points.
std::optional<QPointF> wordinpdf(const std::string& pdf, const QString& word,
                                 std::source_location at = std::source_location::current())
{
    for (const twtest::PdfWord& w : twtest::pdfwords(pdf, nullptr, nullptr, at)) {
        if (w.text == word) {
            return QPointF(w.xmin, w.ymin);
        }
    }
    return std::nullopt;
}

}  // namespace

// The real printer to a PDF file: a letter before and after a report run through the engine
// stands at the same place, one inch from the sheet's edges.
TEST(RichPrint, ALetterInAPdfStandsOneInchInBeforeAndAfterAReport)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    ScriptedMsgBox boxes;
    reporttest::resetprinting();
    reporttest::putclass(5);
    QTextDocument doc;
    readrtf(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Hello there\\par}");
    auto letter = [&](const char* name) {
        std::string pdf = tmp.file(name);
        printer().setoutputfile(QString::fromStdString(pdf));
        printrtf(doc, 1440, 1440, 1440, 1440);
        return wordinpdf(pdf, "Hello");
    };
    std::optional<QPointF> before = letter("before.pdf");
    auto run = runreport(19);
    ASSERT_GE(run->pagecount(), 1);
    printer().setoutputfile(QString::fromStdString(tmp.file("report.pdf")));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    ASSERT_TRUE(wordinpdf(tmp.file("report.pdf"), "Roster"));
    std::optional<QPointF> after = letter("after.pdf");
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(before->x(), 72, 0.5);
    // The top of the word's box: the line's top at one inch, less what the font leaves above
    // its capitals.
    EXPECT_NEAR(before->y(), 72, 3);
    EXPECT_NEAR(after->x(), before->x(), 0.01);
    EXPECT_NEAR(after->y(), before->y(), 0.01);
    reporttest::resetprinting();
}
