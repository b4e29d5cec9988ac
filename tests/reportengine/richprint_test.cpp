// Rich-text letters on a recording printer: the line width between the margins, line breaks
// inside the drawing rectangle, page breaks, and a job that ends when nothing fits.
#include <QTextDocument>
#include <gtest/gtest.h>

#include "platform/richtext.h"
#include "platform/rtfcodec.h"
#include "reportengine/richprint.h"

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
