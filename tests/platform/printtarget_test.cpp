// The printer facade and the one text measurer.
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"

using namespace tw;

namespace {

QImage deviceat(int dpi)
{
    QImage img(16, 16, QImage::Format_RGB32);
    int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

TEST(Measurer, SameWidthWhateverTheDeviceResolution)
{
    FontSpec f;
    const QString text = "Brightwater, Owen   91.5  (B+/SAT/3.3)";
    QImage screen = deviceat(96), fine = deviceat(600), coarse = deviceat(72);
    double w = measuretextwidth(text, f);
    ASSERT_GT(w, 0);
    EXPECT_EQ(measuretextwidth(text, f, &screen), w);
    EXPECT_EQ(measuretextwidth(text, f, &fine), w);
    EXPECT_EQ(measuretextwidth(text, f, &coarse), w);
}

TEST(Measurer, ScalesWithTheFontSizeAndStyle)
{
    FontSpec ten, twenty, bold;
    twenty.size = 20;
    bold.bold = true;
    const QString text = "Weathering Lab";
    EXPECT_NEAR(measuretextwidth(text, twenty), 2 * measuretextwidth(text, ten), 1e-6);
    EXPECT_GT(measuretextwidth(text, bold), measuretextwidth(text, ten));
    EXPECT_EQ(measuretextwidth("", ten), 0);
    FontSpec none;
    none.size = 0;
    EXPECT_EQ(measuretextwidth("N", none), 0);
}

// A class text (windows-1252 bytes) measured without making a Unicode text of it first: the width
// the one measurer gives the same text in Unicode, the bytes that windows-1252 and Latin-1 read
// differently included, and again once the face's table of bytes is filled.
TEST(Measurer, AClassTextMeasuresAsItsUnicodeText)
{
    const std::string_view texts[] = {
        "WX7730481951", "MWMWMWMWMWMW", "  7   ", "Beno\xEEt, Ren\xE9" "e", "\x80 12\x96\x9C\x8A\x85", "",
    };
    for (const char* name : {"Times New Roman", "Arial", "Courier New"}) {
        for (bool bold : {false, true}) {
            FontSpec f;
            f.name = name;
            f.size = 12;
            f.bold = bold;
            const ClassTextMeasure cm(f);
            for (int pass = 0; pass < 2; ++pass) {
                for (std::string_view text : texts) {
                    SCOPED_TRACE(std::string(name) + (bold ? " bold " : " ") + std::string(text));
                    EXPECT_NEAR(cm.width(text), measuretextwidth(fromclass(text), f), 1e-6);
                }
            }
        }
    }
    FontSpec none;
    none.size = 0;
    EXPECT_EQ(ClassTextMeasure(none).width("N"), 0);
}

// The substitutes carry the metrics of the fonts the layouts name: "N" is 1479/2048 of the em
// in the serif and sans faces, and every mono glyph is 1229/2048.
TEST(Measurer, ReportFontsHaveTheirKnownMetrics)
{
    struct Case {
        const char* name;
        double size;
        const char* text;
        double twips;
    };
    const Case cases[] = {
        {"Times New Roman", 10, "N", 10 * 20 * 1479.0 / 2048},
        {"Arial", 10, "N", 10 * 20 * 1479.0 / 2048},
        {"Courier New", 10, "N", 10 * 20 * 1229.0 / 2048},
        {"Courier New", 12, "iiiii", 5 * 12 * 20 * 1229.0 / 2048},
        {"times new roman", 8, "N", 8 * 20 * 1479.0 / 2048},
    };
    for (const Case& c : cases) {
        FontSpec f;
        f.name = c.name;
        f.size = c.size;
        EXPECT_NEAR(measuretextwidth(c.text, f), c.twips, 0.05) << c.name << " " << c.text;
    }
}

// A column is the printer's average character: the lowercase letters and the space weighted by
// how often text holds them (out of 1000). The reference widths are those weighted sums in font
// units (2048 to the em) read from each font file's own advance table: Arial 10 has a column of
// 4.42 points, where the average over all its glyphs would be 5.8.
TEST(Measurer, AColumnIsTheWeightedAverageCharacterOfTheFace)
{
    struct Case {
        const char* name;
        double size;
        bool bold, italic;
        double units;
    };
    const Case cases[] = {
        {"Arial", 10, false, false, 904.463},
        {"Arial", 10, true, false, 980.175},
        {"Arial", 8, false, true, 904.463},
        {"Times New Roman", 12, false, false, 821.813},
        {"Times New Roman", 10, true, false, 874.493},
        {"Times New Roman", 11, false, true, 823.755},
        {"Times New Roman", 9, true, true, 844.165},
        {"Courier New", 12, false, false, 1229},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size) + (c.bold ? " bold" : "") +
                     (c.italic ? " italic" : ""));
        const double column = c.size * twipsperpoint * c.units / 2048;
        RecordingTarget t;
        t.setFontName(c.name);
        t.setFontSize(c.size);
        t.setFontBold(c.bold);
        t.setFontItalic(c.italic);
        EXPECT_NEAR(measurecolumnwidth(t.font()), column, 0.05);
        // Tab(n) starts column n, as far in as n - 1 columns; the third label's column is 93.
        for (int n : {5, 49, 93}) {
            t.Tab(n);
            t.Print("x", false);
            ASSERT_FALSE(t.ops.empty());
            EXPECT_NEAR(t.ops.back().x, (n - 1) * column, 0.5) << "Tab(" << n << ")";
        }
    }
}

// Tab(n) goes on to the next line only when printed characters reach past column n: a blank at the
// end of a text prints nothing. In Arial 10 column 6 starts at 5 x 904.463 units (of 2048 to the
// em); a blank is 569 units, each digit 1139, so " 100 " reaches 4555 with its blank but 3986
// without it, and " 1000 " 5125 without it.
TEST(PrintTarget, TabMovesToTheNextLineOnlyPastWhatWasPrinted)
{
    struct Case {
        std::vector<QString> printed;  // on one line, one after the other
        int column;
        bool nextline;
    };
    const Case cases[] = {
        {{" 100 "}, 6, false},
        {{" 100", "   "}, 6, false},
        {{" 1000 "}, 6, true},
        {{" 100 ", "x"}, 6, true},
        {{"W"}, 1, true},
        {{"i "}, 2, false},
    };
    for (const Case& c : cases) {
        QString all;
        for (const QString& p : c.printed) all += "[" + p + "]";
        SCOPED_TRACE(all.toStdString() + " Tab(" + std::to_string(c.column) + ")");
        RecordingTarget t;
        t.setFontName("Arial");
        t.setFontSize(10);
        for (const QString& p : c.printed) {
            t.Print(p, false);
        }
        t.Tab(c.column);
        EXPECT_EQ(t.CurrentY(), c.nextline ? t.TextHeight("A") : 0);
        EXPECT_NEAR(t.CurrentX(), (c.column - 1) * 10 * twipsperpoint * 904.463 / 2048, 0.05);
    }
}

// TabOnLine keeps a row on its line: to the column where the text printed is short of it, else a
// blank past the text (the blank it ended with, or one more).
TEST(PrintTarget, TabOnLineStaysOnTheLinePastAWideText)
{
    struct Case {
        QString printed;
        int column;
        QString before;  // what stands before the position afterwards, when past the column
    };
    const Case cases[] = {
        {" 100 ", 6, {}},
        {"ab", 10, {}},
        {" 1000 ", 6, " 1000 "},
        {" 1000", 6, " 1000 "},
        {"Wendell", 2, "Wendell "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.printed.toStdString() + "] TabOnLine(" + std::to_string(c.column) + ")");
        RecordingTarget t;
        t.setFontName("Arial");
        t.setFontSize(10);
        t.Print(c.printed, false);
        t.TabOnLine(c.column);
        EXPECT_EQ(t.CurrentY(), 0);
        const double x = c.before.isEmpty() ? (c.column - 1) * 10 * twipsperpoint * 904.463 / 2048
                                            : measuretextwidth(c.before, t.font());
        EXPECT_NEAR(t.CurrentX(), x, 0.05);
    }
}

// Column(x) keeps a row on its line: at x where what was printed ends before it, else a blank
// past what was printed (an ID printed whole moves what follows it on).
TEST(PrintTarget, ColumnStaysOnTheLineABlankPastWhatWasPrinted)
{
    struct Case {
        QString printed;
        double x;        // twips
        QString before;  // what stands before the position afterwards, when past x
    };
    const Case cases[] = {
        {"ID", 2000, {}},
        {"WX7730481951", 400, "WX7730481951 "},
        {"WX7730481951   ", 400, "WX7730481951   "},  // its own blanks count, none added
        {"", 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.printed.toStdString() + "] Column(" + std::to_string(c.x) + ")");
        RecordingTarget t;
        t.setFontName("Arial");
        t.setFontSize(10);
        t.Print(c.printed, false);
        t.Column(c.x);
        EXPECT_EQ(t.CurrentY(), 0);
        EXPECT_NEAR(t.CurrentX(), c.before.isEmpty() ? c.x : measuretextwidth(c.before, t.font()), 0.05);
    }
}

// A title cut for its column: the longest start of it that ends a blank before the next column,
// its closing blanks dropped; the whole text where it fits.
TEST(PrintTarget, PrintCutEndsABlankBeforeTheNextColumn)
{
    struct Case {
        QString text;
        double from, right;  // twips
        QString printed;
    };
    const QString title = "WORLD WAR MEMORIAL WORKSHOP AND MUSEUM WALKTHROUGH";
    RecordingTarget t;
    t.setFontName("Times New Roman");
    t.setFontSize(12);
    const double blank = measuretextwidth(" ", t.font());
    auto w = [&](const QString& s) { return measuretextwidth(s, t.font()); };
    const Case cases[] = {
        {title, 0, w(title) + blank, title},                       // fits exactly with its blank
        {title, 0, w(title) + blank - 1, "WORLD WAR MEMORIAL WORKSHOP AND MUSEUM WALKTHROUG"},
        {title, 100, 100 + w("WORLD WAR ") + blank, "WORLD WAR"},  // the blank after it dropped
        {title, 0, w("W") - 1, ""},                                // not even a letter
        {"Quiz   ", 0, w("Quiz") + blank, "Quiz   "},              // closing blanks print nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " from " + std::to_string(c.from) + " before " + std::to_string(c.right));
        t.ops.clear();
        t.setCurrentX(c.from);
        t.PrintCut(c.text, c.right, false);
        ASSERT_EQ(t.ops.size(), c.printed.isEmpty() ? 0u : 1u);
        if (!c.printed.isEmpty()) {
            EXPECT_EQ(t.ops[0].text, c.printed);
            EXPECT_LE(c.from + w(c.printed.trimmed()) + blank, c.right + 0.001);
        }
    }
}

// The columns of a table: in place where their texts fit; a column a whole text reaches into
// moves a blank past it; the columns that would pass the right margin move left to end at it, in
// order; a title column (width 0) is never pushed past, only cut.
TEST(PrintTarget, FitColumnsKeepsPlacesPushesPastWideTextsAndEndsAtTheMargin)
{
    struct Case {
        const char* what;
        std::vector<double> x, width;
        double right;
        std::vector<double> placed;
    };
    const double blank = 10;
    const Case cases[] = {
        {"all fit", {0, 100, 200}, {0, 50, 50}, 1000, {0, 100, 200}},
        {"a wide ID moves what follows", {0, 100, 200}, {0, 150, 50}, 1000, {0, 100, 260}},
        {"a title is cut, not pushed past", {0, 100}, {0, 50}, 1000, {0, 100}},
        {"the last passes the margin", {0, 100, 200}, {0, 50, 80}, 250, {0, 100, 170}},
        {"the last moves the one before it", {0, 100, 200}, {0, 80, 80}, 220, {0, 50, 140}},
        {"nothing is moved left of the margin", {0, 100}, {0, 400}, 300, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x = c.x;
        fitcolumns(x, c.width, c.right, blank);
        EXPECT_EQ(x, c.placed);
    }
}

TEST(Fonts, SubstitutesAreRegistered)
{
    ASSERT_TRUE(registerfonts());
    EXPECT_TRUE(registerfonts());  // a second call is harmless
    const std::pair<const char*, const char*> table[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& [name, substitute] : table) {
        QString family = fontfamilyfor(name);
        EXPECT_TRUE(family == name || family == substitute) << family.toStdString();
        // A font asked for by the layout's name resolves to a face with the same metrics.
        QFontInfo info{QFont(name)};
        EXPECT_TRUE(info.family() == name || info.family() == substitute)
            << name << " -> " << info.family().toStdString();
    }
    EXPECT_EQ(fontfamilyfor("Liberation Serif"), "Liberation Serif");
}

TEST(Printer, FacadeWithNoPrinterInstalled)
{
    Printer& p = printer();
    p.reset();
    EXPECT_EQ(p.FontName(), "Times New Roman");
    EXPECT_EQ(p.FontSize(), 10);
    EXPECT_EQ(p.Orientation(), orientportrait);
    EXPECT_GT(p.PaperSize(), 0);

    EXPECT_TRUE(p.setOrientation(orientlandscape));
    EXPECT_FALSE(p.setOrientation(3));
    EXPECT_FALSE(p.setOrientation(0));
    EXPECT_EQ(p.Orientation(), orientlandscape);
    EXPECT_TRUE(p.setPaperSize(papera4));
    EXPECT_FALSE(p.setPaperSize(0));
    EXPECT_EQ(p.PaperSize(), papera4);

    // A blank name or a size that is no size is refused and the font stays.
    p.setFontName(" ");
    p.setFontSize(-2);
    EXPECT_EQ(p.FontName(), "Times New Roman");
    EXPECT_EQ(p.FontSize(), 10);

    double n10 = p.TextWidth("N");
    EXPECT_EQ(n10, measuretextwidth("N", p.font()));
    p.setFontSize(12);
    EXPECT_NEAR(p.TextWidth("N"), n10 * 1.2, 1e-6);
    EXPECT_NEAR(p.TextHeight("a\nb"), 2 * p.TextHeight("a"), 1e-6);
    EXPECT_GT(p.TextHeight(), p.FontSize() * 20);  // a line is taller than the em
    p.reset();
    EXPECT_EQ(p.Orientation(), orientportrait);
    EXPECT_EQ(p.FontSize(), 10);
}

}  // namespace
