// Cancel in the PRINTING window while a large class prints from the Printer Portal with no
// printer installed: the command ends there, as the teacher asked. The PDF file is asked for once,
// nothing is written, and the next printout asks again.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

#include "core/dates.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "reportengine/printmsg.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "reportui/install.h"
#include "support/keyboard.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;
using uitest::openedportal;

namespace {

// Clicks Cancel in the PRINTING window the `at`-th time the window lets the teacher in while a
// job is open; with `at` 0 it only counts those chances.
class CancelAt {
public:
    explicit CancelAt(int at) : at_(at)
    {
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<printmsg*>(w);
                if (form && form->isVisible() && form->cancel->isVisible() && printer().jobopen() &&
                    !clicked && ++seen_ == at_) {
                    clicked = true;
                    watch_.stop();
                    QTest::mouseClick(form->cancel, Qt::LeftButton);
                    return;
                }
            }
        });
        watch_.start(0);
    }
    bool clicked = false;
    int seen() const { return seen_; }

private:
    int at_, seen_ = 0;
    QTimer watch_;
};

// A class in slot 1, no printer, the PDF files the teacher would name, the title prompt answered.
class CancelPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        installreportuiportals();
        reporttest::resetprinting();
        printmode = 1;
        dialogs.files = {chosen, second};  // the second only for a dialog that should not come
    }
    void TearDown() override
    {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmprintall*>(t) || qobject_cast<frmprintpre*>(t)) {
                t->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        printer().reset();
    }
    // What a cancelled command leaves: one dialog asked, no job, nothing written or said.
    void expectended()
    {
        EXPECT_EQ(dialogs.saves.size(), 1u);
        EXPECT_FALSE(printer().jobopen());
        EXPECT_FALSE(printer().failed());
        EXPECT_FALSE(QFile::exists(chosen));
        EXPECT_FALSE(QFile::exists(second));
        EXPECT_TRUE(boxes.shown.empty());
    }
    twtest::TempDir tmp;
    const QString chosen = QString::fromStdString(tmp.file("class.pdf"));
    const QString second = QString::fromStdString(tmp.file("second.pdf"));
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
    ScriptedModal prompt{uitest::continueprompt()};
};

}  // namespace

TEST_F(CancelPrinting, TheCommandEndsWithTheOneFileDialog)
{
    struct Case {
        const char* option;
        Integer code;
        int at;  // the PRINTING window's chance at which Cancel is clicked
    };
    const Case cases[] = {
        {"rollbook", 3, 1},      {"rollbook", 3, 2},      {"rollbook", 3, 7},  {"rollbook", 3, 40},
        {"rollbookTitle", 4, 1}, {"rollbookTitle", 4, 5}, {"allgrades", 1, 1}, {"allgrades", 1, 9},
    };
    reporttest::gradedclass(500, 200);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.option) + ", cancelled at " + std::to_string(k.at));
        reporttest::resetprinting();
        printmode = 1;  // the portal opens on its Full Class tab
        dialogs.saves.clear();
        dialogs.files = {chosen, second};
        frmprintall* w = openedportal();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->TabStrip1->currentIndex(), 0);
        ASSERT_TRUE(twtest::activate(w));
        QRadioButton* option = w->findChild<QRadioButton*>(k.option);
        ASSERT_TRUE(option);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));  // its circle
        ASSERT_TRUE(option->isChecked());
        CancelAt cancel(k.at);
        twtest::pressaccess(Qt::Key_P);  // Print
        EXPECT_TRUE(cancel.clicked);
        EXPECT_EQ(runstate, 2);
        EXPECT_EQ(reportcode, k.code);
        expectended();
        for (QWidget* t : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<printmsg*>(t);
            EXPECT_FALSE(form && form->isVisible()) << "the PRINTING window stays open";
        }
        // The next printout asks again.
        dialogs.files = {std::nullopt};
        EXPECT_FALSE(printer().openjob());
        EXPECT_EQ(dialogs.saves.size(), 2u);
        printer().KillDoc();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The roll book printed from its preview (Ctrl+P, Enter) and cancelled there ends the same way.
TEST_F(CancelPrinting, FromThePreviewToo)
{
    reporttest::gradedclass(500, 200);
    frmprintall* w = openedportal();
    ASSERT_NE(w, nullptr);
    w->rollbook->click();
    w->preview->click();
    frmprintpre* pre = openpreview();
    ASSERT_NE(pre, nullptr);
    ASSERT_GT(pre->pages(), 20);
    ASSERT_TRUE(twtest::activate(pre));
    pre->picture1->setFocus();
    ScriptedModal print([](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        twtest::press(Qt::Key_Return);  // every page
    });
    CancelAt cancel(6);
    twtest::press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(cancel.clicked);
    EXPECT_EQ(print.shown, std::vector<QString>{"printmsg"});
    expectended();
    EXPECT_EQ(openpreview(), pre);  // the preview stays
}

// Every report of the portal, cancelled on its first page or a later one: the pages still being
// drawn when the teacher cancels open no second job. Printed whole first, each report shows how
// many chances the PRINTING window gives; Cancel is then clicked at the first and at a later one
// (the middle, or the second of two), and must have been clicked.
TEST_F(CancelPrinting, EveryReportEndsWithTheOneFileDialog)
{
    reporttest::gradedclass(40, 12, 3);
    ClassRec& c = classes[1];
    const Date first = dateof(2026, 9, 1);
    c.ndays = 60;
    c.days.assign(61, AttDayRec{});
    for (int d = 1; d <= 60; ++d) {
        c.days[d].daydate = first + d - 1;
    }
    for (int s = 1; s <= c.nstudents; ++s) {
        c.students[s].dailycodes.assign(61, "A");
        c.students[s].absences.assign(4, "1    ");
        c.students[s].lates.assign(4, "1");
        c.students[s].periodcounts.assign(4, " 0/ 0/ 0/ 0/");
    }
    for (const auto& [code, option] : uitest::portaloptions) {
        SCOPED_TRACE("report " + std::to_string(code));
        ReportChoice choice;
        choice.tab = static_cast<Integer>(option.tab);
        choice.option = code;
        choice.frommonth = 9;
        choice.fromyear = 2026;
        choice.tomonth = 10;
        choice.toyear = 2026;
        choice.titleindex = 1;
        choice.periodindex = 1;
        choice.rollbookTitle = code == 4;
        for (int i = 1; i <= c.nstudents; ++i) {
            choice.chosen.push_back(studentkey(c, i));
        }
        auto start = [&] {
            reporttest::resetprinting();
            dialogs.saves.clear();
            dialogs.files = {chosen, second};
        };
        start();
        int chances = 0;
        {
            CancelAt none(0);
            EXPECT_TRUE(printchoice(choice));
            EXPECT_NE(runstate, 2);
            chances = none.seen();
        }
        EXPECT_TRUE(QFile::remove(chosen)) << "the report printed whole";
        ASSERT_GE(chances, 1) << "the PRINTING window never let the teacher in";
        // The first chance, and a later one where there is one: the middle, or with two chances
        // the second, so that a cancel between pages is tried for every report that has one.
        std::vector<int> points = {1};
        if (chances >= 2) {
            points.push_back(std::max(2, (chances + 1) / 2));
        }
        for (int at : points) {
            SCOPED_TRACE("cancelled at " + std::to_string(at) + " of " + std::to_string(chances));
            start();
            CancelAt cancel(at);
            EXPECT_FALSE(printchoice(choice));
            EXPECT_TRUE(cancel.clicked) << "Cancel was never clicked";
            EXPECT_EQ(runstate, 2);
            expectended();
        }
    }
}

// A preview left open while a print is cancelled still draws its pages whole afterwards.
TEST_F(CancelPrinting, AnOpenPreviewStillDrawsItsPages)
{
    reporttest::gradedclass(100, 20);
    frmprintall* w = openedportal();
    ASSERT_NE(w, nullptr);
    w->allgrades->click();
    w->preview->click();
    frmprintpre* pre = openpreview();
    ASSERT_NE(pre, nullptr);
    // The share of the page's pixels that are not white.
    auto ink = [pre] {
        const QImage& im = pre->picture1->image;
        int n = 0;
        for (int y = 0; y < im.height(); ++y) {
            for (int x = 0; x < im.width(); ++x) {
                n += im.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        return double(n) / (im.width() * im.height());
    };
    const double before = ink();
    ASSERT_GT(before, 0.01);
    {
        CancelAt cancel(2);
        w->prints->click();
        ASSERT_TRUE(cancel.clicked);
    }
    expectended();
    EXPECT_EQ(runstate, 2);  // the cancelled print says so to its caller
    pre->size->setCurrentIndex(0);
    pre->size->setCurrentIndex(2);
    EXPECT_NEAR(ink(), before, 1e-9);
    EXPECT_EQ(runstate, 2);
}
