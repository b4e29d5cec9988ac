// The walk between windows (betweenwindows.h): the register and the seating chart.
#include "betweenwindows.h"

namespace twtest::between {

// Baker's code typed in the register (found by his ID, shown in every display mode but one), the
// register printed, then Exit, which stores it.
TEST_F(BetweenWindows, Register)
{
    walk({"the daily register", "register",
          [this] {
              menu("mnuAttend");
              auto* r = shownon<frmAtt>(aslot);
              under = r;
              ASSERT_TRUE(r);
              int row = 0;
              for (int i = 1; i < r->Grid1->Rows() && !row; ++i) {
                  for (int k = 0; k <= 1; ++k) {
                      if (r->Grid1->TextMatrix(i, k).trimmed() == "300") {
                          row = i;
                      }
                  }
              }
              ASSERT_GT(row, 0) << "Baker's row not found";
              r->Grid1->setSelection(row, 2, row, 2);
              QTest::keyClick(r->Grid1, 'a');
          },
          [this] {
              if (auto* r = walked<frmAtt>()) {
                  r->mnuPrint->trigger();
                  QApplication::processEvents();
                  r->mnuExit->trigger();
              }
          },
          [](const Outcome& o) {
              EXPECT_TRUE(o.printed.contains("Baker")) << o.printed.toStdString();
              const ClassRec c = decoded(o.stored);
              bool typed = false;
              for (const Text& d : c.students[2].dailycodes) {
                  typed = typed || d == "A" || d == "a";
              }
              EXPECT_TRUE(typed) << "Baker's code not stored";
          },
          true});
}

// A new chart laid out (four rows of three seats, by name), Save, then Print.
TEST_F(BetweenWindows, SeatingChart)
{
    walk({"the seating chart", "seating",
          [this] {
              menu("mnuSeating");
              auto* w = shownon<frmseating>(aslot);
              under = w;
              ASSERT_TRUE(w);
              if (!w->seats->isVisibleTo(w)) {
                  w->newchart->click();
              }
              w->column->setCurrentIndex(3);
              w->continfo->click();
              w->seatsrow->setCurrentIndex(2);
              w->okinfo->click();
              w->alpha->click();
              w->chartok->click();
          },
          [this] {
              if (auto* w = walked<frmseating>()) {
                  w->save->click();
                  w->prints->click();
              }
          },
          [](const Outcome& o) {
              EXPECT_EQ(decoded(o.file).ncharts, 2);
              EXPECT_TRUE(o.printed.contains("Baker")) << o.printed.toStdString();
          },
          true});
}

}  // namespace twtest::between
