// Class A's graph portal beside class B's windows: what B's menus and windows hand over among
// themselves never reaches A's graph. Its Another brings A's statistics portal back for a new
// choice, its range switch a graph of A's title in the other ranges, and its printed distribution
// A's statistics.
#include <QApplication>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "analysis/frmgraph.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "support/pdfwords.h"

using namespace tw;

namespace {

// Test fixture that sets up the analysis portals and lets the statistics portal open as a window,
// then closes every window but the frame before the base fixture's teardown.
class GraphBeside : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installanalysisportals();
        // frmstatistic is added to the base fixture's openers here, after the analysis portals are
        // installed.
        openers.insert("frmstatistic");
    }
    void TearDown() override
    {
        // Other windows are closed before WindowTest::TearDown, so any graph or statistics window
        // a failing case leaves behind goes while the base fixture is still in place.
        closeotherwindows();
        WindowTest::TearDown();
    }
    // Students Baker, Adams, Cole; the first title `quiz` holds 91, 92 and 93 of 100.
    std::string classfile(const std::string& name, const std::string& quiz)
    {
        ClassRec c = twtest::smallclass();
        // Only title 1 changes: its text and a maximum of 100. The marks 91, 92 and 93 then
        // average 92, which the checks below expect as " 92".
        c.titles[1].title = quiz;
        c.titles[1].maxscore = 100;
        return writeclass(name + ".TLK", c);
    }
    // Slots run from 1 to maxopen. classwin is indexed from 0 and classes from 1, so slot s pairs
    // classwin[s-1] with classes[s]. A window matches only if its class is in use (inuse == 10)
    // and its caption matches. With no match the test is marked failed without stopping, and
    // nullptr comes back for the caller's ASSERT to catch.
    Form1* windowof(const QString& caption)
    {
        for (int s = 1; s <= maxopen; ++s) {
            if (classwin[s - 1] && classes[s].inuse == 10 && classwin[s - 1]->caption() == caption) {
                return classwin[s - 1];
            }
        }
        ADD_FAILURE() << "no class window " << caption.toStdString();
        return nullptr;
    }
    void front(const char* caption)
    {
        // The frame is activated before windowbykeys runs. A failed ASSERT here only leaves this
        // helper, not the test.
        ASSERT_TRUE(twtest::activate(frame.get()));
        windowbykeys(QString::fromLatin1(caption));
    }
    static void menu(Form1* f, const char* item)
    {
        QAction* a = f->item(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        a->trigger();
        // Events are processed after the trigger, so the menu's work is done before the caller
        // looks for windows.
        QApplication::processEvents();
    }
    // Statistics from the class window's menu, the first title chosen, Continue: its graph.
    static void graphoffirst(Form1* f)
    {
        // The ScriptedModal has to exist before the menu fires, because it answers the dialog the
        // menu opens: a frmstatistic, with entry 0 chosen and Continue pressed.
        ScriptedModal modal([](QDialog& d) {
            auto* s = qobject_cast<frmstatistic*>(&d);
            ASSERT_TRUE(s);
            s->lsttitles->setListIndex(0);
            s->continue_->click();
        });
        menu(f, "mnuStatistic");
    }
    static frmgraph* graphof(const QString& caption)
    {
        // Only visible graphs count, so a graph closed in an earlier case is never returned. When
        // no title matches, nullptr is returned.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* g = qobject_cast<frmgraph*>(w); g && g->isVisible() && g->windowTitle() == caption) {
                return g;
            }
        }
        return nullptr;
    }
};

TEST_F(GraphBeside, AnotherAndTheRangeSwitchStayWithTheirOwnStatisticsPortal)
{
    start();
    ASSERT_TRUE(twtest::activate(frame.get()));
    ASSERT_TRUE(openfile(classfile("A", "Alpha Quiz")));
    ASSERT_TRUE(openfile(classfile("B", "Beta Quiz")));
    Form1* a = windowof("A.TLK");
    Form1* b = windowof("B.TLK");
    ASSERT_TRUE(a && b);
    // between runs while B's window is in front. change picks which of A's graph buttons is
    // pressed afterwards.
    struct Case {
        const char* what;
        std::function<void()> between;  // with B in front
        bool change;                     // the range switch (else Another)
    } cases[] = {
        {"nothing between, Another", [] {}, false},
        {"B's Print Full Class chosen, Another", [&] { menu(b, "mnuView"); }, false},
        {"B's Print Roster chosen, Another", [&] { menu(b, "mnuroster"); }, false},
        {"B's graph and its range switch, Another",
         [&] {
             graphoffirst(b);
             frmgraph* g = graphof("Graph Portal - BETA QUIZ");
             ASSERT_TRUE(g);
             const int before = g->nranges;
             g->Change->click();
             QApplication::processEvents();
             QApplication::processEvents();
             frmgraph* other = graphof("Graph Portal - BETA QUIZ");
             ASSERT_TRUE(other);
             // The range switch flips the count: 9 becomes 5, and any other count becomes 9.
             // Continue then closes B's new graph, so that only A's graph is left.
             EXPECT_EQ(other->nranges, before == 9 ? 5 : 9);
             other->continue_->click();
         },
         false},
        {"B's Print Full Class chosen, range switch", [&] { menu(b, "mnuView"); }, true},
    };
    // Each case opens a fresh graph for A. The checks at the end of a case require that no graph
    // or statistics window is left shown.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        front("A.TLK");
        graphoffirst(a);
        frmgraph* g = graphof("Graph Portal - ALPHA QUIZ");
        ASSERT_TRUE(g);
        const int ranges = g->nranges;
        front("B.TLK");
        k.between();
        QApplication::processEvents();
        // A's graph is brought back to the front only after B's actions have run.
        ASSERT_TRUE(twtest::activate(g));
        (k.change ? g->Change : g->another)->click();
        QApplication::processEvents();
        QApplication::processEvents();
        frmgraph* next = twtest::shownwindow<frmgraph>();
        frmstatistic* s = twtest::shownwindow<frmstatistic>();
        if (k.change) {
            ASSERT_TRUE(next) << "no graph after the range switch";
            EXPECT_EQ(next->windowTitle(), "Graph Portal - ALPHA QUIZ");
            EXPECT_EQ(next->nranges, ranges == 9 ? 5 : 9);
            EXPECT_EQ(s, nullptr);
            // Its printed distribution is A's, with the statistics A's portal shows.
            const std::string pdf = data.file("dist.pdf");
            // The old PDF is removed first, so a file left by an earlier run cannot satisfy the
            // text checks.
            QFile::remove(QString::fromStdString(pdf));
            printer().setoutputfile(QString::fromStdString(pdf));
            {
                // The prompt raised by printing is answered with continue. The handler lasts only
                // for this block.
                ScriptedModal prompt([](QDialog& d) { click(d, "continue"); });
                next->printdist->click();
            }
            const QString text = twtest::pdftext(pdf);
            EXPECT_TRUE(text.contains("Statistics: ALPHA QUIZ")) << text.toStdString();
            EXPECT_TRUE(text.contains("The class average was")) << text.toStdString();
            // " 92" is the average of A's marks 91, 92 and 93.
            EXPECT_TRUE(text.contains(" 92")) << text.toStdString();
            next->continue_->click();  // Exit closes both
        } else {
            EXPECT_EQ(next, nullptr) << "Another brought a new graph";
            ASSERT_TRUE(s) << "Another did not bring the statistics portal";
            // The portal brought back must belong to A's slot, showing A's title and its average
            // in label 12.
            EXPECT_EQ(s->slot(), a->slot());
            EXPECT_EQ(s->labelarray[0]->text(), "Alpha Quiz");
            EXPECT_EQ(s->labelarray[12]->text(), " 92");
            s->cancel->click();
        }
        // Both windows must be gone before the next case, so that each case's lookups find only
        // its own windows.
        QApplication::processEvents();
        EXPECT_EQ(twtest::shownwindow<frmgraph>(), nullptr);
        EXPECT_EQ(twtest::shownwindow<frmstatistic>(), nullptr);
    }
}

}  // namespace
