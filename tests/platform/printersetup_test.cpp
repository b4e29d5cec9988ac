// The printer-font chooser and the printer set-up's test double.
#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

#include "platform/printersetup.h"

namespace {

using namespace tw;

// Collects the text of each row, top to bottom, so a whole list can be checked with one
// comparison.
std::vector<QString> items(QListWidget* list)
{
    std::vector<QString> out;
    for (int i = 0; i < list->count(); ++i) {
        out.push_back(list->item(i)->text());
    }
    return out;
}

// Exact match, case included.
bool has(const std::vector<QString>& v, const QString& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(PrinterFont, ReportFontsListedUnderTheNamesTheReportsUse)
{
    // The list must show the names the reports ask for, never the Liberation families that stand
    // behind them.
    std::vector<QString> families = printerfontfamilies();
    for (const char* name : {"Times New Roman", "Arial", "Courier New"}) {
        EXPECT_TRUE(has(families, name)) << name;
    }
    for (const char* family : {"Liberation Serif", "Liberation Sans", "Liberation Mono"}) {
        EXPECT_FALSE(has(families, family)) << family;
    }
    // Sorted without regard to case, each once.
    for (std::size_t i = 1; i < families.size(); ++i) {
        // A strictly negative comparison fails on wrong order and also on a repeat that differs
        // only in case, such as "Arial" then "arial", which compares as 0.
        EXPECT_LT(families[i - 1].compare(families[i], Qt::CaseInsensitive), 0);
    }
}

TEST(PrinterFont, ChooserOffersOnlyTheAllowedSizes)
{
    // With 8 and 12 as the bounds, the size list holds every size in between, both ends included:
    // five rows.
    FontChooser dlg("times new roman", 11, 8, 12);
    auto* sizes = dlg.findChild<QListWidget*>("sizelist");
    auto* fonts = dlg.findChild<QListWidget*>("fontlist");
    ASSERT_TRUE(sizes && fonts);
    EXPECT_EQ(items(sizes), (std::vector<QString>{"8", "9", "10", "11", "12"}));
    // The given font is chosen (any case), and is what the chooser answers untouched.
    EXPECT_EQ(dlg.fontname(), "Times New Roman");
    EXPECT_EQ(dlg.fontsize(), 11);
    // Row 0 is size 8, which is why the size answered below is 8.
    sizes->setCurrentRow(0);
    auto arial = fonts->findItems("Arial", Qt::MatchExactly);
    ASSERT_FALSE(arial.isEmpty());
    fonts->setCurrentItem(arial.first());
    EXPECT_EQ(dlg.fontname(), "Arial");
    EXPECT_EQ(dlg.fontsize(), 8);
    // A size outside the range cannot be chosen: none is selected, the given one is answered.
    FontChooser big("Arial", 14, 8, 12);
    // 14 is past the upper bound of 12, so no row matches and the current row stays -1.
    EXPECT_EQ(big.findChild<QListWidget*>("sizelist")->currentRow(), -1);
    EXPECT_EQ(big.fontsize(), 14);
}

TEST(PrinterSetupDouble, AnswersFromItsQueuesAndRecords)
{
    ScriptedPrinterSetup setup;
    setup.printers = {"A", "B"};
    setup.defaultname = "B";
    EXPECT_EQ(installedprinters(), (std::vector<QString>{"A", "B"}));
    EXPECT_EQ(defaultprinter(), "B");
    PrinterSettings given;
    given.devicename = "A";
    PrinterSettings chosen = given;
    chosen.copies = 4;
    // Answers are used in the order pushed: the first call gets chosen, the second gets nullopt.
    setup.answers.push_back(chosen);
    setup.answers.push_back(std::nullopt);
    EXPECT_EQ(ShowPrinterSetup(given), chosen);
    EXPECT_EQ(ShowPrinterSetup(given), std::nullopt);  // cancelled
    // Each call records what it was given, so two calls leave two entries.
    EXPECT_EQ(setup.given.size(), 2u);
    setup.fonts.push_back(ChosenFont{"Courier New", 11});
    // The answer comes from the queued font, not from the Arial 10 passed in.
    ChosenFont f = ShowPrinterFont({"Arial", 10}, 8, 12);
    EXPECT_EQ(f.name, "Courier New");
    EXPECT_EQ(f.size, 11);
    ASSERT_EQ(setup.fontrequests.size(), 1u);
    EXPECT_EQ(setup.fontrequests[0].maxsize, 12);
}

}  // namespace
