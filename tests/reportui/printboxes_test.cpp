// The preview's print dialog takes its pages and copies as whole numbers: anything else typed in a
// box it reads is refused with a note, the dialog stays open with the teacher's text, and what is
// printed after the text is mended is what the mended boxes say; never a page or a number of copies
// guessed from the text.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "reportengine/printmsg.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintpre.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "uitest.h"

namespace {

using namespace tw;

class PrintBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        reporttest::putclass(150);
        ScriptedModal prompt(uitest::continueprompt());
        ReportChoice roster;
        roster.tab = 3;
        roster.option = 19;
        run = previewrun(roster);
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::shared_ptr<ReportRun> run;
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

// Types `text` over what a box holds, as the teacher does.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

}  // namespace

TEST_F(PrintBoxes, APageOrCopiesThatIsNoWholeNumberIsRefusedAndKept)
{
    ASSERT_TRUE(run);
    ASSERT_GE(run->pagecount(), 3);
    frmprintpre* w = showpreview(run);
    struct Case {
        const char* what;
        const char* option;  // the range option clicked (none: OK alone)
        const char* box;     // the box typed in wrong
        const char* wrong;
        const char* message;
        const char* right;   // then typed in its place
        std::vector<int> pages;  // printed, each copy in turn
    };
    const Case cases[] = {
        {"letters for a page", "Option2", "Singlepage", "abc", msgpagewhole, "2", {2}},
        {"a decimal comma for a page", "Option2", "Singlepage", "2,5", msgpagewhole, "3", {3}},
        {"a decimal point for a page", "Option2", "Singlepage", "2.0", msgpagewhole, "2", {2}},
        {"an empty first page", "Option3", "Fpage", "", msgpagewhole, "2", {2, 3}},
        {"a comma in the last page", "Option3", "Topage", "3,5", msgpagewhole, "3", {1, 2, 3}},
        {"letters for the copies", "Option2", "numcopy", "two", msgcopieswhole, "2", {2, 2}},
        {"a half copy", "Option2", "numcopy", "1,5", msgcopieswhole, "1", {2}},
        {"too many copies", "Option2", "numcopy", "40000", msgcopieswhole, "1", {2}},
        {"copies with OK alone", nullptr, "numcopy", "x", msgcopieswhole, "1", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string pdf = tmp.file("boxes.pdf");
        QFile::remove(QString::fromStdString(pdf));
        printer().setoutputfile(QString::fromStdString(pdf));
        boxes.shown.clear();
        int refusals = 0;
        ScriptedModal dialog([&](QDialog& d) {
            if (k.option) {
                d.findChild<QRadioButton*>(k.option)->click();
            }
            // The range of the single page: page 2 unless the case types it.
            if (std::string(k.option ? k.option : "") == "Option2" && std::string(k.box) != "Singlepage") {
                retype(d.findChild<QLineEdit*>("Singlepage"), "2");
            }
            // A range to page 3 unless the case types its end.
            if (std::string(k.option ? k.option : "") == "Option3" && std::string(k.box) != "Topage") {
                retype(d.findChild<QLineEdit*>("Topage"), "3");
            }
            auto* box = d.findChild<QLineEdit*>(k.box);
            ASSERT_TRUE(box);
            retype(box, k.wrong);
            QTest::keyClick(box, Qt::Key_Return);  // Enter is OK
            refusals = static_cast<int>(boxes.shown.size());
            ASSERT_EQ(boxes.shown.size(), 1u) << "no note for " << k.wrong;
            EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(k.message));
            EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
            EXPECT_TRUE(d.isVisible()) << "the dialog closed";
            EXPECT_EQ(box->text(), QString::fromLatin1(k.wrong)) << "the teacher's text was changed";
            EXPECT_EQ(d.focusWidget(), box) << "the keyboard is not in the box refused";
            retype(box, k.right);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "the mended boxes were refused";
        });
        w->toolclick("seven");
        EXPECT_EQ(refusals, 1);
        EXPECT_EQ(boxes.shown.size(), 1u);
        if (k.pages.empty()) {
            continue;  // all pages: the page count is the preview's
        }
        const std::vector<QString> pages = twtest::pdfpages(pdf);
        ASSERT_EQ(pages.size(), k.pages.size());
        for (std::size_t n = 0; n < pages.size(); ++n) {
            EXPECT_TRUE(pages[n].contains(QStringLiteral("Page %1").arg(k.pages[n]))) << n;
        }
    }
}

// A note answered, the teacher may still leave: Escape prints nothing.
TEST_F(PrintBoxes, CancelAfterARefusalPrintsNothing)
{
    ASSERT_TRUE(run);
    frmprintpre* w = showpreview(run);
    const std::string pdf = tmp.file("none.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ScriptedModal dialog([&](QDialog& d) {
        d.findChild<QRadioButton*>("Option2")->click();
        auto* box = d.findChild<QLineEdit*>("Singlepage");
        retype(box, "abc");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    w->toolclick("seven");
    EXPECT_EQ(curindex, -189);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(msgpagewhole));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}
