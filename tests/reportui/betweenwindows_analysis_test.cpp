// The walk between windows (betweenwindows.h): the statistics and their graph, combined classes.
#include "betweenwindows.h"

namespace twtest::between {

// Statistics of the quiz, its graph: Another goes back to the statistics portal.
TEST_F(BetweenWindows, GraphAnother)
{
    // The walk takes a description, a group name, a setup step that leaves the window under test
    // in `under`, the action on that window, and a check of the outcome. Here the check expects
    // the window list to hold nothing but the statistics portal on A.
    walk({"the statistics' graph (Another)", "statistics",
          [this] {
              statistics(1);
              under = shownon<frmgraph>(aslot);
              ASSERT_TRUE(under);
          },
          [this] {
              // When walked returns null the action clicks nothing, and the check then judges
              // whatever windows remain.
              if (auto* g = walked<frmgraph>()) {
                  g->another->click();
                  // A second pass also handles events posted while the first pass ran, before the
                  // walk reads the windows.
                  QApplication::processEvents();
                  QApplication::processEvents();
              }
          },
          [](const Outcome& o) { EXPECT_EQ(o.windows, QStringList{"tw::frmstatistic on A"}); }});
}

// The graph's distribution printed.
TEST_F(BetweenWindows, GraphPrinted)
{
    walk({"the statistics' graph (Print Dist.)", "statistics",
          [this] {
              statistics(1);
              under = shownon<frmgraph>(aslot);
              ASSERT_TRUE(under);
          },
          [this] {
              if (auto* g = walked<frmgraph>()) {
                  g->printdist->click();
              }
          },
          [](const Outcome& o) { EXPECT_TRUE(o.printed.contains("Statistics: POP QUIZ")) << o.printed.toStdString(); },
          true});
}

// The statistics portal shown again by the graph's Another, the quiz chosen: its Continue opens
// the quiz's graph, whose distribution is printed.
TEST_F(BetweenWindows, StatisticsAfterAnother)
{
    // Statistics(0) opens a graph only as a way to reach the portal through Another; the quiz is
    // chosen afterwards, in the portal's list.
    walk({"the statistics portal (after Another)", "statistics",
          [this] {
              statistics(0);
              auto* g = shownon<frmgraph>(aslot);
              ASSERT_TRUE(g);
              g->another->click();
              QApplication::processEvents();
              QApplication::processEvents();
              auto* s = shownon<frmstatistic>(aslot);
              under = s;
              ASSERT_TRUE(s);
              // Index 1 chooses the quiz, so Continue opens its graph and the printout names POP
              // QUIZ.
              s->lsttitles->setListIndex(1);
          },
          [this] {
              if (auto* s = walked<frmstatistic>()) {
                  // The portal must be made active before Continue; if it cannot be, the action
                  // stops there.
                  ASSERT_TRUE(activate(s));
                  s->continue_->click();
                  QApplication::processEvents();
                  auto* g = shownon<frmgraph>(aslot);
                  ASSERT_TRUE(g) << "no graph";
                  g->printdist->click();
              }
          },
          [](const Outcome& o) {
              EXPECT_TRUE(o.printed.contains("Statistics: POP QUIZ")) << o.printed.toStdString();
              // After Continue only the graph on A is listed, so the portal that opened it has
              // left the list.
              EXPECT_EQ(o.windows, QStringList{"tw::frmgraph on A"});
          },
          true});
}

// Print Combined Classes: A and B, every student, the grades; Print.
TEST_F(BetweenWindows, CombinedClasses)
{
    walk({"combined classes", "combined",
          [this] {
              menu("mnumulti");
              frmmulti* w = openedfrmmulti();
              under = w;
              ASSERT_TRUE(w);
              // At least two files are needed, because the first two rows are ticked next.
              ASSERT_GE(w->Listfiles->ListCount(), 2);
              frmmulti::tick(w->Listfiles, 0, true);
              frmmulti::tick(w->Listfiles, 1, true);
              // For k equal to 1 and 2, every row of List1[k] is ticked, choosing every student of
              // both classes.
              for (int k = 1; k <= 2; ++k) {
                  for (int i = 0; i < w->List1[static_cast<std::size_t>(k)]->ListCount(); ++i) {
                      frmmulti::tick(w->List1[static_cast<std::size_t>(k)], i, true);
                  }
              }
              w->grades->click();
          },
          [this] {
              if (auto* w = walked<frmmulti>()) {
                  ASSERT_TRUE(activate(w));
                  w->print->click();
              }
          },
          [](const Outcome& o) {
              // Each missing name fails on its own, with the name and the whole printout shown.
              for (const char* name : {"Baker", "Dunn", "Unit Test"}) {
                  EXPECT_TRUE(o.printed.contains(name)) << name << "\n" << o.printed.toStdString();
              }
          },
          true});
}

}  // namespace twtest::between
