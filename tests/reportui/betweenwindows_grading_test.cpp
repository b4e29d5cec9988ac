// The walk between windows (betweenwindows.h): the grading editors, their rounding and summary, the
// screen averages.
#include "betweenwindows.h"

namespace twtest::between {

// What an editor's Exit leads to when its values are saved: the question, A's rounding, then A's
// screen averages, and A graded by the editor's method.
std::function<void(const Outcome&)> savedthrough(const char* question, int method)
{
    return [question, method](const Outcome& o) {
        EXPECT_TRUE(o.boxes.contains(QString::fromLatin1(question))) << o.boxes.join(" / ").toStdString();
        EXPECT_EQ(o.modals, QStringList{"frmroundoff"});
        EXPECT_EQ(o.windows, QStringList{"tw::frmscrnavg on A"});
        EXPECT_EQ(o.scheme.substr(0, 8), "method " + std::to_string(method));
    };
}

TEST_F(BetweenWindows, ItemWeights)
{
    walk(editor<frmweights>("the item weights", "mnuindweights",
                            savedthrough("Do you want to save these weights?", 0)));
}

TEST_F(BetweenWindows, WeightsByType)
{
    walk(editor<frmpercents>("the weights by type", "mnupercent",
                             savedthrough("Do you want to save these weights?", 1)));
}

TEST_F(BetweenWindows, Points)
{
    walk(editor<frmpoints>("the points portal", "mnupoints", savedthrough("Do you want to save these points", 2)));
}

TEST_F(BetweenWindows, PointsAndTypes)
{
    walk(editor<frmpoints>("the points and types portal", "mnuPointsType", [](const Outcome& o) {
        EXPECT_EQ(o.modals, (QStringList{"frmpercents", "frmroundoff"}));
        EXPECT_EQ(o.scheme.substr(0, 8), "method 3");
    }));
}

// Print Computed Averages, the summary's Change Rounding: A's rounding, whose Continue leads
// back to the summary, whose Continue leads to the Printer Portal.
TEST_F(BetweenWindows, RoundingForThePrintedAverages)
{
    walk({"the rounding from Print Computed Averages", "rounding",
          [this] {
              {
                  ScriptedModal change([](QDialog& d) {
                      auto* o = dynamic_cast<frmoptions*>(&d);
                      ASSERT_TRUE(o);
                      o->Change2->click();
                  });
                  menu("mnuprtgrade");
              }
              under = shownon<frmroundoff>(aslot);
              ASSERT_TRUE(under);
          },
          [this] {
              if (auto* w = walked<frmroundoff>()) {
                  w->continueprint->click();
                  QApplication::processEvents();
                  auto* o = shownon<frmoptions>(aslot);
                  ASSERT_TRUE(o) << "no summary on A";
                  o->continue_->click();
              }
          },
          [](const Outcome& o) { EXPECT_EQ(o.windows, QStringList{"tw::frmprintall on A tab 4"}); }});
}

// Use Current Weights/Rounding Settings, Change Rounding, its Continue: A's summary, whose
// Continue leads to the screen averages.
TEST_F(BetweenWindows, SummaryForTheScreenAverages)
{
    walk({"the summary from Use Current Weights/Rounding Settings", "rounding",
          [this] {
              {
                  ScriptedModal change([](QDialog& d) {
                      auto* o = dynamic_cast<frmoptions*>(&d);
                      ASSERT_TRUE(o);
                      o->Change2->click();
                  });
                  menu("mnuoptions");
              }
              auto* r = shownon<frmroundoff>(aslot);
              ASSERT_TRUE(r);
              r->continueprint->click();
              QApplication::processEvents();
              under = shownon<frmoptions>(aslot);
              ASSERT_TRUE(under);
          },
          [this] {
              if (auto* w = walked<frmoptions>()) {
                  w->continue_->click();
              }
          },
          [](const Outcome& o) { EXPECT_EQ(o.windows, QStringList{"tw::frmscrnavg on A"}); }});
}

// The screen averages of A: Next twice, then Exit, which offers to save the rounded averages.
TEST_F(BetweenWindows, ScreenAverages)
{
    walk({"the screen averages", "averages",
          [this] {
              {
                  ScriptedModal go([](QDialog& d) { onward(d); });
                  menu("mnuoptions");
              }
              under = shownon<frmscrnavg>(aslot);
              ASSERT_TRUE(under);
              walked<frmscrnavg>()->nextt->click();
          },
          [this] {
              if (auto* w = walked<frmscrnavg>()) {
                  w->nextt->click();
                  shown = w->lstName->List(w->lstName->ListIndex()) + " " + w->average->text() + " " +
                          w->suggrade->text();
                  w->exit->click();
              }
          },
          [](const Outcome& o) {
              EXPECT_TRUE(o.shown.startsWith("Baker")) << o.shown.toStdString();
          }});
}

// A graded by points (Use Points, Continue, its points saved, Rounding's Screen): the screen
// averages show each student's points over A's total; Next, then Exit, which saves the rounded
// averages when asked.
TEST_F(BetweenWindows, ScreenAveragesByPoints)
{
    walk({"the screen averages by points", "averages",
          [this] {
              menu("mnupoints");
              auto* p = shownon<frmpoints>(aslot);
              ASSERT_TRUE(p);
              boxes.answer(mb::Yes);  // save these points
              {
                  ScriptedModal go([](QDialog& d) { onward(d); });
                  p->exit->click();
              }
              under = shownon<frmscrnavg>(aslot);
              ASSERT_TRUE(under);
              walked<frmscrnavg>()->nextt->click();
          },
          [this] {
              if (auto* w = walked<frmscrnavg>()) {
                  w->nextt->click();
                  shown = w->lstName->List(w->lstName->ListIndex()) + " " + w->average->text() + " " +
                          w->suggrade->text();
                  w->exit->click();
              }
          },
          [](const Outcome& o) {
              // Baker's 88, 70 and 95 of 100 each.
              EXPECT_TRUE(o.shown.startsWith("Baker")) << o.shown.toStdString();
              EXPECT_TRUE(o.shown.contains("253.00/ 300")) << o.shown.toStdString();
              // Exit saved the rounded averages as a title of their own.
              const ClassRec c = decoded(o.file);
              ASSERT_EQ(c.ntitles, 4);
              EXPECT_EQ(c.titles[4].title, "Term Average");
          }});
}

}  // namespace twtest::between
