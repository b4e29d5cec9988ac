// The printer commands: the printer font (sizes 8 to 12, charwidth always recomputed) and the
// printer set-up (the printer chosen by name, paper and orientation kept in the globals).
#include "core/settings.h"
#include "mainwindow/install.h"
#include "mainwindow/printerwin.h"
#include "platform/printersetup.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

class PrinterTest : public WindowTest {
protected:
    // Records each font request and each set-up dialog's input, and answers them in turn from its
    // fonts and answers queues.
    ScriptedPrinterSetup setup;

    // Each test starts from a reset printer, Times New Roman at 10 points, letter paper and
    // portrait orientation.
    void SetUp() override
    {
        WindowTest::SetUp();
        printer().reset();
        printer().setup = {};
        printer().setFontName("Times New Roman");
        printer().setFontSize(10);
        printpaper = paperletter;
        printorient = orientportrait;
    }
    void TearDown() override
    {
        // The printer is reset again, so tests that follow do not inherit a chosen font or set-up.
        printer().reset();
        printer().setup = {};
        WindowTest::TearDown();
    }

    // The expected charwidth is the printer's width of "N" in the current font, as a Currency.
    static Currency widthofN() { return Currency::fromDouble(printer().TextWidth("N")); }
};

TEST_F(PrinterTest, FontChoiceKeepsToEightToTwelvePoints)
{
    struct Case {
        std::optional<ChosenFont> answer;  // nothing: the chooser was cancelled
        const char* name;
        double size;
    };
    // Sizes 8 to 12 are accepted. Sizes 14 and 7.5, or an empty name, are refused whole, so the
    // name stays too. A cancelled chooser keeps the font.
    const Case cases[] = {
        {ChosenFont{"Arial", 11}, "Arial", 11},
        {ChosenFont{"Courier New", 8}, "Courier New", 8},
        {ChosenFont{"Arial", 12}, "Arial", 12},
        {ChosenFont{"Arial", 14}, "Times New Roman", 10},  // refused whole
        {ChosenFont{"Arial", 7.5}, "Times New Roman", 10},
        {ChosenFont{"", 9}, "Times New Roman", 10},
        {std::nullopt, "Times New Roman", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.size));
        printer().setFontName("Times New Roman");
        printer().setFontSize(10);
        // charwidth is zeroed, so a positive value afterwards shows it was recomputed even when
        // the font was kept.
        charwidth = Currency(0);
        setup.fontrequests.clear();
        setup.fonts.push_back(c.answer);
        printerfont();
        // Each call makes one request, handing over the current font and the range 8 to 12.
        ASSERT_EQ(setup.fontrequests.size(), 1u);
        EXPECT_EQ(setup.fontrequests[0].given.name, "Times New Roman");
        EXPECT_EQ(setup.fontrequests[0].given.size, 10);
        EXPECT_EQ(setup.fontrequests[0].minsize, 8);
        EXPECT_EQ(setup.fontrequests[0].maxsize, 12);
        EXPECT_EQ(printer().FontName(), c.name);
        EXPECT_EQ(printer().FontSize(), c.size);
        // charwidth follows the printer's font, chosen or kept.
        EXPECT_GT(charwidth, Currency(0));
        EXPECT_EQ(charwidth, widthofN());
    }
    // A wider font gives a wider column unit.
    printer().setFontSize(8);
    // The cancelled chooser keeps size 8, and the next call picks size 12, so the two widths
    // compare 8 points with 12.
    setup.fonts.push_back(std::nullopt);
    printerfont();
    Currency small = charwidth;
    setup.fonts.push_back(ChosenFont{"Times New Roman", 12});
    printerfont();
    EXPECT_GT(charwidth, small);
}

TEST_F(PrinterTest, SetUpChoosesThePrinterByNameAndKeepsPaperAndOrientation)
{
    // Two entries differ from the chosen name only by letter case. The later one, "Lab Printer",
    // must win.
    setup.printers = {"Office Laser", "lab printer", "Lab Printer"};
    printer().setDeviceName("Office Laser");
    printpaper = paperlegal;
    printorient = orientlandscape;
    PrinterSettings chosen;
    chosen.devicename = "LAB PRINTER";
    chosen.copies = 2;
    chosen.duplex = 2;
    chosen.orientation = orientportrait;
    chosen.papersize = papera4;
    chosen.quality = 600;
    chosen.colormode = 1;
    chosen.paperbin = 3;
    setup.answers.push_back(chosen);
    printersetup();
    // The dialog was handed the printer as the globals had set it.
    ASSERT_EQ(setup.given.size(), 1u);
    EXPECT_EQ(setup.given[0].devicename, "Office Laser");
    EXPECT_EQ(setup.given[0].papersize, paperlegal);
    EXPECT_EQ(setup.given[0].orientation, orientlandscape);
    // The last installed printer of that name (in any case) is current.
    EXPECT_EQ(printer().DeviceName(), "Lab Printer");
    EXPECT_EQ(printer().PaperSize(), papera4);
    EXPECT_EQ(printer().Orientation(), orientportrait);
    EXPECT_EQ(printpaper, papera4);
    EXPECT_EQ(printorient, orientportrait);
    // The fields copy in the order copies, duplex, quality, colour mode, paper bin, giving 2, 2,
    // 600, 1, 3 from the values chosen above.
    EXPECT_EQ(printer().setup, (Printer::Setup{2, 2, 600, 1, 3}));
}

TEST_F(PrinterTest, SetUpCancelledLeavesTheGlobals)
{
    setup.printers = {"Office Laser"};
    printer().setDeviceName("Office Laser");
    printpaper = paperlegal;
    printorient = orientlandscape;
    setup.answers.push_back(std::nullopt);
    printersetup();  // cancelled
    // The dialog still received the printer once before the cancel.
    EXPECT_EQ(setup.given.size(), 1u);
    EXPECT_EQ(printpaper, paperlegal);
    EXPECT_EQ(printorient, orientlandscape);
    // The printer itself received them before the dialog.
    EXPECT_EQ(printer().PaperSize(), paperlegal);
    EXPECT_EQ(printer().Orientation(), orientlandscape);
    EXPECT_EQ(printer().DeviceName(), "Office Laser");
    EXPECT_EQ(printer().setup, Printer::Setup{});
}

TEST_F(PrinterTest, SetUpSkipsValuesThePrinterRefuses)
{
    setup.printers = {"Office Laser"};
    printer().setDeviceName("office laser");  // looked up again although unchanged
    printpaper = paperlegal;
    printorient = orientlandscape;
    PrinterSettings chosen;
    chosen.devicename = "office laser";
    // An orientation of 7 and a paper size of 0 are refused, so legal and landscape remain in the
    // printer and in the globals.
    chosen.orientation = 7;
    chosen.papersize = 0;
    chosen.copies = 3;
    chosen.duplex = 9;
    setup.answers.push_back(chosen);
    printersetup();
    EXPECT_EQ(printer().DeviceName(), "Office Laser");
    EXPECT_EQ(printer().Orientation(), orientlandscape);
    EXPECT_EQ(printer().PaperSize(), paperlegal);
    EXPECT_EQ(printer().setup.copies, 3);
    // Copies of 3 is kept, while a duplex value of 9 ends as 1.
    EXPECT_EQ(printer().setup.duplex, 1);
    EXPECT_EQ(printpaper, paperlegal);
    EXPECT_EQ(printorient, orientlandscape);
}

TEST_F(PrinterTest, WithoutPrintersTheSetUpChoosesThePdfPrinter)
{
    // No printers are listed, and the empty device name the dialog returns is taken as the
    // printer.
    printer().setDeviceName("Gone Printer");
    PrinterSettings pdf;
    pdf.devicename = "";
    pdf.papersize = papera4;
    pdf.orientation = orientlandscape;
    setup.answers.push_back(pdf);
    printersetup();
    EXPECT_EQ(printer().DeviceName(), "");
    EXPECT_EQ(printpaper, papera4);
    EXPECT_EQ(printorient, orientlandscape);
}

TEST_F(PrinterTest, CommandsOpenFromTheFileMenu)
{
    installmainwindowportals();
    // The wizard, class-information and both printer commands are registered, so the File menu
    // items reach the printer functions.
    for (const char* n : {"frmWizard", "frmclassinfo", "printerfont", "printersetup"}) {
        openers.insert(n);
    }
    start();
    Form1* w = openfile(writeclass("P.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    setup.fonts.push_back(ChosenFont{"Arial", 9});
    w->item("mnuFont")->trigger();
    EXPECT_EQ(setup.fontrequests.size(), 1u);
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 9);
    setup.answers.push_back(std::nullopt);
    w->item("mnuPrinterSetUp")->trigger();
    // The cancelled set-up still handed the dialog its printer once.
    EXPECT_EQ(setup.given.size(), 1u);
}

}  // namespace
