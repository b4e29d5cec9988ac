// The seating chart portal, headless: new charts, the layout choices, drops, choosing,
// deleting, saving with the class file, leaving, and a chart printed to a PDF file.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "core/classfile.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/records.h"
#include "core/settings.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/printmsg.h"
#include "platform/random.h"
#include "records/students.h"
#include "support/entryclicks.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "support/wayout.h"
#include "tools/frmseating.h"
#include "tools/install.h"
#include "tools/seating.h"

using namespace tw;

namespace {

class Seating : public ::testing::Test {
protected:
    // A class of n students "Pupil01, Ann" ... (IDs 101 ...) in slot 1, saved to a file.
    void putclass(int n, bool withfile = true)
    {
        ClassRec c = twtest::makeclass(n, 1, 0, 0, 0, 5);
        for (int i = 1; i <= n; ++i) {
            c.students[i].lastname = "Pupil" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            c.students[i].firstname = "Ann";
            c.students[i].id = std::to_string(100 + i);
        }
        emptytable();
        curclass = 1;
        classes[1] = c;
        classes[1].inuse = 10;
        nameid = 68;
        if (withfile) {
            classes[1].filepath = tmp.file("seats.tlk");
            saveclass();
            ASSERT_EQ(fileerror, 0);
            classes[1].changed = 0;
        }
    }
    // The class as its file holds it now.
    ClassRec fromfile()
    {
        ClassRec back;
        decodeclass(twtest::slurp(classes[1].filepath), back);
        return back;
    }
    // Lays out a new chart of r rows of desks and s seats, filled by a method.
    void newchart(frmseating& w, int r, int s, QRadioButton* method)
    {
        if (!w.seats->isVisible() && !w.seats->isVisibleTo(&w)) {
            w.newchart_Click();
        }
        w.column->setCurrentIndex(r - 1);
        w.continfo_Click();
        w.seatsrow->setCurrentIndex(s - 1);
        w.okinfo_Click();
        method->setChecked(true);
        w.chartok_Click();
    }
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
    twtest::TempDir tmp;
};

const std::pair<int, int> none{noseat, noseat};

std::pair<int, int> seat(const ClassRec& c, int i, int k)
{
    return {c.students[i].seatrow[k], c.students[i].seatcol[k]};
}

}  // namespace

TEST_F(Seating, AClassWithoutChartsOpensIntoTheLayoutAndCancelLeavesAnEmptyGrid)
{
    putclass(3);
    frmseating w(1);
    EXPECT_EQ(w.windowTitle(), "Seating Chart Portal");
    EXPECT_TRUE(w.seats->isVisibleTo(&w));
    EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
    EXPECT_FALSE(w.rows->isVisibleTo(&w));
    EXPECT_FALSE(w.buttonsframe->isEnabled());
    EXPECT_EQ(w.column->count(), 13);
    EXPECT_EQ(w.column->itemText(0), " 1  - One");
    EXPECT_EQ(w.column->itemText(12), "13  - Thirteen");
    EXPECT_EQ(w.Label3->text(), "Chart 1");
    w.cancelinfo_Click();
    EXPECT_FALSE(w.seats->isVisibleTo(&w));
    EXPECT_TRUE(w.buttonsframe->isEnabled());
    EXPECT_EQ(w.Grid1->Rows(), 7);
    EXPECT_EQ(w.Grid1->Cols(), 7);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "1");
    EXPECT_EQ(w.Grid1->TextMatrix(6, 0), "1");  // seat 1 at the bottom
    EXPECT_EQ(w.Grid1->TextMatrix(1, 0), "6");
    EXPECT_EQ(classes[1].ncharts, 0);
    EXPECT_FALSE(w.save->isEnabled());
    EXPECT_FALSE(w.prints->isEnabled());
}

TEST_F(Seating, SeatsPerRowOfferedByTheRows)
{
    putclass(1);
    struct Case {
        int rows, seats;
    };
    for (Case c : {Case{11, 15}, Case{12, 11}, Case{13, 11}, Case{1, 15}}) {
        frmseating w(1);
        w.column->setCurrentIndex(c.rows - 1);
        w.continfo_Click();
        EXPECT_TRUE(w.rows->isVisibleTo(&w));
        EXPECT_EQ(w.seatsrow->count(), c.seats) << c.rows;
        EXPECT_EQ(w.seatsrow->itemText(c.seats - 1).left(2).toInt(), c.seats);
    }
    // Nothing chosen: Continue does nothing.
    frmseating w(1);
    w.continfo_Click();
    EXPECT_FALSE(w.rows->isVisibleTo(&w));
    w.okinfo_Click();
    EXPECT_TRUE(w.seats->isVisibleTo(&w));
}

TEST_F(Seating, ANewSortedChartIsSavedToTheClassFile)
{
    putclass(20);
    frmseating w(1);
    newchart(w, 4, 5, w.alpha);
    EXPECT_TRUE(w.buttonsframe->isEnabled());
    EXPECT_TRUE(w.save->isEnabled());
    EXPECT_TRUE(w.prints->isEnabled());
    EXPECT_TRUE(w.modified());
    EXPECT_EQ(w.Grid1->TextMatrix(5, 1), "Pupil01, Ann");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Pupil05, Ann");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "Pupil20, Ann");
    EXPECT_EQ(w.students->ListCount(), 0);
    EXPECT_EQ(classes[1].ncharts, 0) << "not stored before Save";

    boxes.answer(mb::Yes);
    w.save_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Do you wish to save these changes to your seating chart?");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_FALSE(w.save->isEnabled());
    EXPECT_FALSE(w.modified());
    EXPECT_EQ(classes[1].changed, 0);
    ClassRec back = fromfile();
    ASSERT_EQ(back.ncharts, 1);
    EXPECT_EQ(back.chartseats[1], 5);
    EXPECT_EQ(back.chartrows[1], 4);
    EXPECT_EQ(seat(back, 1, 1), std::make_pair(5, 1));
    EXPECT_EQ(seat(back, 20, 1), std::make_pair(1, 4));
}

TEST_F(Seating, RandomAndIndividualFills)
{
    putclass(4);
    {
        ScriptedRandom r;
        r.values = {0.5, 0.5, 0.1, 0.99};
        frmseating w(1);
        newchart(w, 1, 3, w.randord);
        EXPECT_EQ(w.Grid1->TextMatrix(3, 1), "Pupil03, Ann");
        EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "Pupil01, Ann");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Pupil04, Ann");
        ASSERT_EQ(w.students->ListCount(), 1);
        EXPECT_EQ(w.students->List(0), "Pupil02, Ann");
    }
    frmseating w(1);
    newchart(w, 2, 2, w.indiv);
    EXPECT_EQ(w.students->ListCount(), 4);
    EXPECT_EQ(w.students->List(3), "Pupil04, Ann");
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            EXPECT_TRUE(w.Grid1->TextMatrix(r, c).isEmpty());
        }
    }
}

TEST_F(Seating, DropsSeatSwapAndUnseatStudents)
{
    putclass(3);
    frmseating w(1);
    newchart(w, 2, 2, w.indiv);
    using S = frmseating::DragSource;
    struct Step {
        S source;
        bool ongrid;
        int row, col;
        std::vector<QString> cells;  // (1,1) (1,2) (2,1) (2,2)
        std::vector<QString> list;
    };
    const Step steps[] = {
        {S{true, 0, 0, 0}, true, 2, 1, {"", "", "Pupil01, Ann", ""}, {"Pupil02, Ann", "Pupil03, Ann"}},
        {S{true, 1, 0, 0}, true, 2, 1, {"", "", "Pupil03, Ann", ""}, {"Pupil02, Ann", "Pupil01, Ann"}},
        {S{true, 0, 0, 0}, true, 1, 2, {"", "Pupil02, Ann", "Pupil03, Ann", ""}, {"Pupil01, Ann"}},
        {S{false, -1, 2, 1}, true, 1, 2, {"", "Pupil03, Ann", "Pupil02, Ann", ""}, {"Pupil01, Ann"}},  // swap
        {S{false, -1, 1, 2}, true, 1, 1, {"Pupil03, Ann", "", "Pupil02, Ann", ""}, {"Pupil01, Ann"}},  // move
        {S{false, -1, 1, 1}, true, 1, 1, {"Pupil03, Ann", "", "Pupil02, Ann", ""}, {"Pupil01, Ann"}},  // itself
        {S{false, -1, 2, 1}, false, 0, 0, {"Pupil03, Ann", "", "", ""}, {"Pupil01, Ann", "Pupil02, Ann"}},
    };
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(++n);
        if (st.ongrid) {
            w.dropongrid(st.source, st.row, st.col);
            EXPECT_EQ(w.Grid1->Row(), st.row);
            EXPECT_EQ(w.Grid1->Col(), st.col);
        } else {
            w.droponlist(st.source);
        }
        EXPECT_TRUE(w.modified());
        EXPECT_TRUE(w.save->isEnabled());
        std::vector<QString> cells{w.Grid1->TextMatrix(1, 1), w.Grid1->TextMatrix(1, 2),
                                   w.Grid1->TextMatrix(2, 1), w.Grid1->TextMatrix(2, 2)};
        EXPECT_EQ(cells, st.cells);
        EXPECT_EQ(twtest::entries(w.students), st.list);
    }
}

TEST_F(Seating, ADropEventCarriesItsOwnSource)
{
    putclass(2);
    frmseating w(1);
    newchart(w, 2, 2, w.indiv);
    w.resize(1000, 700);
    w.show();
    // The list has the focus and a different entry chosen: the event's source still wins.
    w.students->setListIndex(0);
    w.students->setFocus();
    frmseating::DragSource s;
    s.fromlist = true;
    s.index = 1;
    auto [target, point] = w.Grid1->cellpoint(1, 2);
    ASSERT_EQ(target, w.Grid1->viewport());
    QMimeData mime;
    mime.setData("application/x-tallwick-seat", frmseating::encodesource(s));
    ASSERT_TRUE(target->acceptDrops());
    QDragEnterEvent enter(point, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "Pupil02, Ann");
    ASSERT_EQ(w.students->ListCount(), 1);
    EXPECT_EQ(w.students->List(0), "Pupil01, Ann");
    // Foreign data is refused.
    QMimeData other;
    other.setText("Pupil01, Ann");
    QDropEvent stray(QPointF(point), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &stray);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "Pupil02, Ann");

    frmseating::DragSource back;
    EXPECT_TRUE(frmseating::decodesource(frmseating::encodesource({false, -1, 3, 4}), back));
    EXPECT_FALSE(back.fromlist);
    EXPECT_EQ(back.row, 3);
    EXPECT_EQ(back.col, 4);
    EXPECT_FALSE(frmseating::decodesource("grid x", back));
    boxes.answer(mb::Yes);
    w.close();
}

TEST_F(Seating, ChoosingAndDeletingCharts)
{
    putclass(3);
    // Three charts: student 1 in row k of chart k.
    for (int k = 1; k <= 3; ++k) {
        SeatChart g(3, k);
        g.at(k, 1) = seatkey(classes[1].students[1]);
        storechart(classes[1], 0, true, g);
    }
    saveclass();
    classes[1].changed = 0;
    frmseating w(1);
    EXPECT_EQ(w.currentchart(), 3);
    EXPECT_EQ(w.Label3->text(), "Chart 3");
    EXPECT_TRUE(w.prints->isEnabled());
    w.show_Click();
    EXPECT_EQ(w.charts->title(), "Select a Chart to Display");
    ASSERT_EQ(w.Listchart->ListCount(), 3);
    EXPECT_EQ(w.Listchart->List(0), "Chart  1");
    w.ok_Click();  // nothing chosen
    EXPECT_TRUE(w.charts->isVisibleTo(&w));
    w.Listchart->setListIndex(1);
    w.ok_Click();
    EXPECT_FALSE(w.charts->isVisibleTo(&w));
    EXPECT_EQ(w.Label3->text(), "Chart 2");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "Pupil01, Ann");
    EXPECT_EQ(w.students->ListCount(), 2);

    // Deleting chart 2 of 3: No keeps everything, Yes moves chart 3 down and writes the file.
    for (int answer : {mb::No, mb::Yes}) {
        w.delete_Click();
        EXPECT_EQ(w.charts->title(), "Choose a Chart to Delete");
        w.Listchart->setListIndex(1);
        boxes.answer(answer);
        w.ok_Click();
        EXPECT_EQ(boxes.shown.back().text, "You have chosen to Delete Chart  2.  Are you sure?");
        EXPECT_EQ(boxes.shown.back().title, "Delete Portal");
        EXPECT_EQ(w.Label3->text(), "Chart 1");
        EXPECT_TRUE(w.buttonsframe->isEnabled());
    }
    ClassRec back = fromfile();
    EXPECT_EQ(back.ncharts, 2);
    EXPECT_EQ(back.students[1].seatrow[2], 3);
    EXPECT_EQ(back.chartrows[2], 3);
    EXPECT_EQ(classes[1].changed, 0);

    // Deleting the rest leaves no chart and Print disabled.
    for (int k = 0; k < 2; ++k) {
        w.delete_Click();
        w.Listchart->setListIndex(0);
        boxes.answer(mb::Yes);
        w.ok_Click();
    }
    EXPECT_EQ(classes[1].ncharts, 0);
    EXPECT_FALSE(w.prints->isEnabled());
    EXPECT_EQ(fromfile().ncharts, 0);
}

TEST_F(Seating, OtherUnsavedChangesAreWrittenOnlyWhenTheTeacherAgrees)
{
    for (int answer : {mb::No, mb::Yes}) {
        SCOPED_TRACE(answer);
        putclass(2);
        const std::string before = twtest::slurp(classes[1].filepath);
        classes[1].students[1].grades[1] = "88";  // a grade not yet saved
        classes[1].changed = -1;
        frmseating w(1);
        newchart(w, 1, 2, w.alpha);
        boxes.answer(mb::Yes);   // save the chart
        boxes.answer(answer);    // and the other changes?
        w.save_Click();
        EXPECT_EQ(boxes.shown.back().flags, mb::YesNo | mb::Question);
        EXPECT_EQ(classes[1].ncharts, 1) << "the chart is stored in memory either way";
        if (answer == mb::No) {
            EXPECT_EQ(twtest::slurp(classes[1].filepath), before);
            EXPECT_EQ(classes[1].changed, -1);
        } else {
            ClassRec back = fromfile();
            EXPECT_EQ(back.ncharts, 1);
            EXPECT_EQ(back.students[1].grades[1], "88");
            EXPECT_EQ(classes[1].changed, 0);
        }
    }
}

TEST_F(Seating, LeavingAsksAsTheButtonsSay)
{
    putclass(2);
    {
        frmseating w(1);
        newchart(w, 1, 2, w.alpha);
        boxes.answer(mb::No);
        w.exit_Click();
        EXPECT_EQ(boxes.shown.back().text, "Do you want to save your changes?");
        EXPECT_EQ(classes[1].ncharts, 0);
    }
    {
        frmseating w(1);
        newchart(w, 1, 2, w.alpha);
        w.show();
        boxes.answer(mb::No);
        w.close();
        EXPECT_EQ(boxes.shown.back().text, "Data has been modified. Are you sure you want to CANCEL?");
        EXPECT_EQ(boxes.shown.back().title, "CANCEL");
        EXPECT_TRUE(w.isVisible());
        boxes.answer(mb::Yes);
        boxes.answer(mb::Yes);
        w.exit_Click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(fromfile().ncharts, 1);
    }
}

// Seating Chart opened as the class window's menu opens it: a chart made, a student dragged to
// a seat, then Escape or the close box. Both ask what the close box always asked; No keeps the
// window with the chart as it stands, Yes closes it and the class keeps no chart.
TEST_F(Seating, EscapeAsksWhatTheCloseBoxAsks)
{
    installtoolsportals();
    for (twtest::Way way : {twtest::Way::escape, twtest::Way::closebox}) {
        SCOPED_TRACE(twtest::wayname(way));
        putclass(3);
        boxes.shown.clear();
        openportal("frmseating");
        QPointer<frmseating> w;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<frmseating*>(t); f && f->isVisible()) {
                w = f;
            }
        }
        ASSERT_TRUE(w);
        newchart(*w, 2, 2, w->indiv);
        w->dropongrid({true, 0, 0, 0}, 1, 1);
        ASSERT_EQ(w->Grid1->TextMatrix(1, 1), "Pupil01, Ann");
        w->Grid1->setFocus();
        twtest::nothenyes(w, way, std::function<void()>(), boxes,
                          {"Data has been modified. Are you sure you want to CANCEL?", mb::YesNo | mb::Question, "CANCEL"},
                          [&] { return w->Grid1->TextMatrix(1, 1) + (w->modified() ? " (modified)" : ""); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
        EXPECT_EQ(classes[1].ncharts, 0);
        EXPECT_EQ(fromfile().ncharts, 0);
    }
}

TEST_F(Seating, TheDisplayModeDoesNotMoveTheSeats)
{
    putclass(2);
    frmseating w(1);
    newchart(w, 1, 2, w.alpha);
    boxes.answer(mb::Yes);
    w.save_Click();
    nameid = 73;
    frmseating ids(1);
    EXPECT_EQ(ids.Grid1->TextMatrix(2, 1), "101");
    EXPECT_EQ(ids.Grid1->TextMatrix(1, 1), "102");
}

TEST_F(Seating, ANeverSavedClassGoesThroughSaveAs)
{
    putclass(2, false);
    frmseating w(1);
    newchart(w, 1, 2, w.alpha);
    dialogs.files.push_back(std::nullopt);  // Save As cancelled
    boxes.answer(mb::Yes);
    w.save_Click();
    EXPECT_TRUE(classes[1].filepath.empty());
    EXPECT_EQ(classes[1].ncharts, 1) << "kept in memory for the next save";
    const std::string path = tmp.file("NEWCLASS.TLK");
    dialogs.files.push_back(QString::fromStdString(path));
    w.dropongrid({false, -1, 1, 1}, 2, 1);
    boxes.answer(mb::Yes);
    boxes.answer(mb::Yes);  // the class is still marked changed from the first save
    w.save_Click();
    EXPECT_EQ(classes[1].filepath, path);
    EXPECT_EQ(fromfile().ncharts, 1);
}

TEST_F(Seating, AChartPrintedToAPdfShowsEverySeatedStudent)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    struct Case {
        int rows, seats, students;
        int orientation, paper;
    };
    // 4 rows print on letter in portrait; 13 rows of 11 seats on legal in landscape.
    for (Case c : {Case{4, 5, 20, orientportrait, paperletter}, Case{13, 11, 30, orientlandscape, paperlegal}}) {
        SCOPED_TRACE(c.rows);
        putclass(c.students);
        classes[1].students[3].lastname = "Worthington-Smythe";
        classes[1].students[3].firstname = "Alexandrina";
        printer().reset();
        printer().setOrientation(orientlandscape);
        printer().setPaperSize(papera4);
        const std::string pdf = tmp.file("chart" + std::to_string(c.rows) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        frmseating w(1);
        newchart(w, c.rows, c.seats, w.alpha);
        int paper = 0, orientation = 0;
        ScriptedModal modal([&](QDialog& d) {
            paper = printer().PaperSize();
            orientation = printer().Orientation();
            if (auto* b = d.findChild<QPushButton*>("continue")) {
                b->click();
            }
        });
        boxes.answer(mb::OK);  // legal paper
        w.prints_Click();
        EXPECT_EQ(paper, c.paper);
        EXPECT_EQ(orientation, c.orientation);
        EXPECT_EQ(printer().PaperSize(), papera4) << "given back";
        EXPECT_EQ(printer().Orientation(), orientlandscape);
        const QString text = twtest::pdftext(pdf);
        for (int i = 1; i <= c.students; ++i) {
            QString name = QString::fromStdString(displaykey(classes[1].students[i], nameid));
            EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
        }
    }
}

TEST_F(Seating, APrintedChartKeepsThePrintersMargins)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    struct Case {
        int rows, seats;
        const char* margin;  // every side, thousandths of an inch with the sign inverted
        double points;       // the margin in points
    };
    // A small chart at the default half inch, a full legal chart at one inch.
    for (Case c : {Case{4, 5, "-500", 36}, Case{13, 11, "-1000", 72}}) {
        SCOPED_TRACE(c.rows);
        putclass(30);
        margintop = marginleft = marginbottom = marginright = c.margin;
        printer().reset();
        const std::string pdf = tmp.file("margins" + std::to_string(c.rows) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        frmseating w(1);
        newchart(w, c.rows, c.seats, w.alpha);
        ScriptedModal modal([](QDialog& d) {
            if (auto* b = d.findChild<QPushButton*>("continue")) {
                b->click();
            }
        });
        boxes.answer(mb::OK);  // legal paper
        w.prints_Click();
        double width = 0, height = 0;
        const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf, &width, &height);
        ASSERT_FALSE(words.empty());
        ASSERT_GT(width, 0);
        double left = width, top = height;
        for (const twtest::PdfWord& b : words) {
            EXPECT_GE(b.xmin, c.points - 0.5) << b.text.toStdString();
            EXPECT_GE(b.ymin, c.points - 0.5) << b.text.toStdString();
            EXPECT_LE(b.xmax, width - c.points + 0.5) << b.text.toStdString();
            EXPECT_LE(b.ymax, height - c.points + 0.5) << b.text.toStdString();
            left = std::min(left, b.xmin);
            top = std::min(top, b.ymin);
        }
        // The chart starts at the margins, not further in: its headers lie just inside them.
        EXPECT_LT(left, c.points + 15);
        EXPECT_LT(top, c.points + 15);
        w.close();
    }
    margintop = marginleft = marginbottom = marginright = "-500";
}

TEST_F(Seating, CancelledPrintsLeaveThePrinterAsItWas)
{
    putclass(3);
    printer().reset();
    printer().setOrientation(orientportrait);
    printer().setPaperSize(papera4);
    const std::string pdf = tmp.file("none.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    {
        frmseating w(1);
        newchart(w, 10, 2, w.alpha);
        boxes.answer(mb::Cancel);
        w.prints_Click();
        EXPECT_EQ(boxes.shown.back().text, "Please provide your printer with 8.5\" by 14\" paper");
        EXPECT_EQ(boxes.shown.back().flags, mb::OKCancel);
        EXPECT_EQ(printer().PaperSize(), papera4);
        EXPECT_EQ(printer().Orientation(), orientportrait);
        boxes.answer(mb::Yes);
        w.close();
    }
    {
        frmseating w(1);
        newchart(w, 3, 2, w.alpha);
        ScriptedModal modal([](QDialog& d) {
            if (auto* b = d.findChild<QPushButton*>("exit")) {
                b->click();
            }
        });
        w.prints_Click();
        EXPECT_EQ(printer().PaperSize(), papera4);
        EXPECT_EQ(printer().Orientation(), orientportrait);
        boxes.answer(mb::Yes);
        w.close();
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

namespace {

// The seating portal as the class window's menu opens it, shown and holding the keyboard.
QPointer<frmseating> openseating()
{
    installtoolsportals();
    openportal("frmseating");
    QPointer<frmseating> w;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmseating*>(t); f && f->isVisible()) {
            w = f;
        }
    }
    if (w && !twtest::activate(w)) {
        ADD_FAILURE() << "the portal never took the keyboard";
    }
    return w;
}

// Types the digits of `keys` where the keyboard is; a "|" is a pause longer than the keyboard's
// search interval, after which a digit begins a new number.
void typenumber(const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        if (*k == '|') {
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        } else {
            twtest::typekeys(QString(QLatin1Char(*k)));
        }
    }
}

}  // namespace

// A digit typed in a box of numbers chooses that number, though the choices begin with a blank;
// a second digit soon after makes a two-digit number when the box offers it, else stands alone.
TEST_F(Seating, ADigitTypedChoosesThatNumber)
{
    struct Case {
        int rows;  // 0: typed in the rows box; else the rows chosen, typed in the seats box
        const char* keys;
        const char* chosen;  // the entry the box then shows ("" for none)
    };
    const Case cases[] = {
        {0, "1", " 1  - One"},        {0, "5", " 5  - Five"},       {0, "9", " 9  - Nine"},
        {0, "10", "10  - Ten"},       {0, "13", "13  - Thirteen"},  {0, "11", "11  - Eleven"},
        {0, "14", " 4  - Four"},      {0, "1|3", " 3  - Three"},    {0, "0", ""},
        {0, "7|0", " 7  - Seven"},    {11, "15", "15  - Fifteen"},  {11, "1", " 1  - One"},
        {11, "6", " 6  - Six"},       {12, "14", " 4  - Four"},     {12, "11", "11  - Eleven"},
    };
    putclass(2);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.rows) + " rows, keys " + k.keys);
        QPointer<frmseating> w = openseating();
        ASSERT_TRUE(w);
        QComboBox* box = w->column;
        if (k.rows > 0) {
            w->column->setCurrentIndex(k.rows - 1);
            w->continfo_Click();
            box = w->seatsrow;
        }
        ASSERT_EQ(QApplication::focusWidget(), box) << twtest::focusname();
        typenumber(k.keys);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(k.chosen));
        EXPECT_EQ(QApplication::focusWidget(), box) << twtest::focusname();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With the list open, the digits move the choice there and Enter takes it.
    QPointer<frmseating> w = openseating();
    ASSERT_TRUE(w);
    twtest::press(Qt::Key_F4);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup) << "F4 opened no list";
    // The keys go where the window system gives them: to the focus of the open list.
    QWidget* list = popup->focusWidget();
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_1);
    QTest::keyClick(list, Qt::Key_2);
    EXPECT_EQ(w->column->currentIndex(), -1) << "the open list chose before Enter";
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(w->column->currentText(), "12  - Twelve");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new chart laid out from the keyboard alone: only the step shown takes the keyboard. At Seats
// Per Row, Tab never stops in the rows step and Alt+O is the Continue shown, not the rows step's.
TEST_F(Seating, OnlyTheLayoutStepShownTakesTheKeyboard)
{
    putclass(20);
    QPointer<frmseating> w = openseating();
    ASSERT_TRUE(w);
    ASSERT_EQ(QApplication::focusWidget(), w->column) << twtest::focusname();
    twtest::typekeys("4");
    twtest::pressaccess(Qt::Key_O);
    ASSERT_TRUE(w->rows->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), w->seatsrow) << twtest::focusname();
    EXPECT_EQ(w->column->currentText(), " 4  - Four") << "the rows chosen stay in sight";

    // Tab round the window: the seats step in the order it stands, nothing of the rows step.
    std::vector<QWidget*> stops;
    for (int i = 0; i < 40; ++i) {
        twtest::press(Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        if (f == w->seatsrow) {
            break;
        }
        stops.push_back(f);
    }
    ASSERT_EQ(QApplication::focusWidget(), w->seatsrow) << "Tab never came back";
    for (QWidget* f : stops) {
        EXPECT_FALSE(w->Frame1->isAncestorOf(f)) << "Tab stopped at " << f->objectName().toStdString();
    }
    ASSERT_GE(stops.size(), 2u);
    EXPECT_EQ(stops[0], w->okinfo);
    EXPECT_EQ(stops[1], w->cancelinfo1);

    // Alt+O answers the Continue shown: the seats are taken and the fill options come.
    w->seatsrow->setFocus(Qt::TabFocusReason);
    twtest::typekeys("5");
    twtest::pressaccess(Qt::Key_O);
    EXPECT_FALSE(w->seats->isVisible());
    ASSERT_TRUE(w->chartmethod->isVisible());
    EXPECT_TRUE(w->isnewchart());
    EXPECT_EQ(w->layout().rows, 4);
    EXPECT_EQ(w->layout().seats, 5);
    // Alt+O again is the options' Ok: the chart is filled as sorted, four rows of five.
    twtest::pressaccess(Qt::Key_O);
    EXPECT_FALSE(w->chartmethod->isVisible());
    EXPECT_EQ(w->Grid1->Rows(), 6);
    EXPECT_EQ(w->Grid1->Cols(), 5);
    EXPECT_EQ(w->Grid1->TextMatrix(5, 1), "Pupil01, Ann");
    EXPECT_EQ(w->Grid1->TextMatrix(1, 4), "Pupil20, Ann");
    EXPECT_TRUE(w->unseated().empty());

    // A new chart again: the rows step takes the keyboard once more.
    boxes.answer(mb::OK);
    w->newchart->click();
    ASSERT_TRUE(w->Frame1->isVisible());
    EXPECT_TRUE(w->Frame1->isEnabled());
    EXPECT_FALSE(w->rows->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->column) << twtest::focusname();
    twtest::typekeys("2");
    twtest::pressaccess(Qt::Key_O);
    EXPECT_TRUE(w->rows->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->seatsrow) << twtest::focusname();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The names of the grid's cells, row by row, and of the list of students without a seat.
std::vector<QString> cellsof(const frmseating& w)
{
    std::vector<QString> out;
    for (int r = 1; r < w.Grid1->Rows(); ++r) {
        for (int c = 1; c < w.Grid1->Cols(); ++c) {
            out.push_back(w.Grid1->TextMatrix(r, c));
        }
    }
    return out;
}

std::vector<QString> listof(const frmseating& w) { return twtest::entries(w.students); }

// A command of the class window ends: the class's change is announced to its windows.
void announced(frmseating& w)
{
    announceclasschange(w.slot());
}

}  // namespace

// A chart laid out As Sorted (Pupil01 and Pupil02 in row 1, Pupil03 in row 2), then the class
// changed under the open chart and the change announced: a student renamed or given another ID,
// the roster re-sorted, a seated student deleted, one added. Each keeps the seat of who they are;
// the one deleted leaves an empty seat, the one added waits without a seat. Save, Yes, Yes.
TEST_F(Seating, TheChartHoldsEachStudentByWhoTheyAreWhileTheClassChanges)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;
        std::vector<QString> cells;  // (1,1) (1,2) (2,1) (2,2) after the change
        std::vector<QString> list;
        // The seat (row, column) each student of the class afterwards keeps in the file, by last name.
        std::vector<std::pair<std::string, std::pair<int, int>>> seats;
    };
    const Case cases[] = {
        {"last name edited", [](ClassRec& c) { c.students[2].lastname = "Pupil02-Kent"; },
         {"Pupil02-Kent, Ann", "", "Pupil01, Ann", "Pupil03, Ann"}, {},
         {{"Pupil01", {2, 1}}, {"Pupil02-Kent", {1, 1}}, {"Pupil03", {2, 2}}}},
        {"ID edited", [](ClassRec& c) { c.students[1].id = "999"; },
         {"Pupil02, Ann", "", "Pupil01, Ann", "Pupil03, Ann"}, {},
         {{"Pupil01", {2, 1}}, {"Pupil02", {1, 1}}, {"Pupil03", {2, 2}}}},
        {"roster sorted the other way", [](ClassRec& c) { std::swap(c.students[1], c.students[3]); },
         {"Pupil02, Ann", "", "Pupil01, Ann", "Pupil03, Ann"}, {},
         {{"Pupil03", {2, 2}}, {"Pupil02", {1, 1}}, {"Pupil01", {2, 1}}}},
        {"a seated student deleted", [](ClassRec& c) { removestudent(c, 1); },
         {"Pupil02, Ann", "", "", "Pupil03, Ann"}, {},
         {{"Pupil02", {1, 1}}, {"Pupil03", {2, 2}}}},
        {"a student added",
         [](ClassRec& c) {
             StudentRec s = newstudent(c);
             s.lastname = "Newcomer";
             s.firstname = "Nat";
             s.id = "200";
             appendstudent(c, s);
         },
         {"Pupil02, Ann", "", "Pupil01, Ann", "Pupil03, Ann"}, {"Newcomer, Nat"},
         {{"Pupil01", {2, 1}}, {"Pupil02", {1, 1}}, {"Pupil03", {2, 2}}, {"Newcomer", {noseat, noseat}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        putclass(3);
        nameid = 57;
        boxes.shown.clear();
        frmseating w(1);
        newchart(w, 2, 2, w.alpha);
        ASSERT_EQ(cellsof(w), (std::vector<QString>{"Pupil02, Ann", "", "Pupil01, Ann", "Pupil03, Ann"}));
        k.change(classes[1]);
        classes[1].changed = -1;
        announced(w);
        EXPECT_EQ(cellsof(w), k.cells);
        EXPECT_EQ(listof(w), k.list);
        boxes.answer(mb::Yes);  // save the chart
        boxes.answer(mb::Yes);  // and the class's other changes
        w.save->click();
        ASSERT_EQ(boxes.shown.size(), 2u);
        const ClassRec back = fromfile();
        ASSERT_EQ(back.ncharts, 1);
        ASSERT_EQ(back.nstudents, static_cast<Integer>(k.seats.size()));
        for (const auto& [last, where] : k.seats) {
            bool found = false;
            for (int i = 1; i <= back.nstudents; ++i) {
                if (back.students[i].lastname == last) {
                    found = true;
                    EXPECT_EQ(seat(back, i, 1), where) << last;
                }
            }
            EXPECT_TRUE(found) << last;
        }
    }
}

// The chart works on the class it was opened on while another class is in front: every step
// leaves the current class as it was, and the chart is written into its own class only.
// Print proposes the chart's own class as the printout's title, whichever class is in front; the
// title prompt's Exit prints nothing.
TEST_F(Seating, PrintProposesTheTitleOfTheChartsOwnClass)
{
    struct Case {
        const char* what;
        Integer front;
    } cases[] = {{"its own class in front", 1}, {"the other class in front", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putclass(4);
        ClassRec other = twtest::makeclass(2, 1, 0, 0, 0);
        other.inuse = 10;
        other.filepath = tmp.file("another.tlk");
        classes[2] = other;
        frmseating w(1);
        newchart(w, 2, 2, w.alpha);
        curclass = c.front;  // the teacher brought that class to the front
        ASSERT_TRUE(twtest::activate(&w));
        std::vector<QString> proposed;
        {
            ScriptedModal modal([&](QDialog& d) {
                if (auto* m = qobject_cast<printmsg*>(&d)) {
                    proposed.push_back(m->Text1->text());
                    m->exit->click();
                }
            });
            twtest::pressaccess(Qt::Key_P);
        }
        EXPECT_EQ(proposed, std::vector<QString>{"seats"});
        EXPECT_EQ(curclass, c.front);
        w.closenow();
    }
}

TEST_F(Seating, ItWorksOnItsOwnClassWhicheverClassIsInFront)
{
    putclass(3);
    ClassRec other = twtest::makeclass(2, 1, 0, 0, 0);
    other.inuse = 10;
    other.filepath = tmp.file("other.tlk");
    classes[2] = other;
    curclass = 2;
    frmseating w(1);
    EXPECT_EQ(curclass, 2);
    newchart(w, 2, 2, w.indiv);
    EXPECT_EQ(curclass, 2);
    w.dropongrid({true, 0, 0, 0}, 1, 1);
    EXPECT_EQ(curclass, 2);
    boxes.answer(mb::Yes);
    w.save->click();
    EXPECT_EQ(curclass, 2);
    EXPECT_EQ(fromfile().ncharts, 1);
    EXPECT_EQ(classes[2].ncharts, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(other.filepath)));
    w.show_->click();
    w.Listchart->setListIndex(0);
    w.ok->click();
    EXPECT_EQ(curclass, 2);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Pupil01, Ann");
}

// Before its class closes, a chart changed and not saved asks the window's question: No keeps
// the chart and stops the closing, Yes lets it go; a chart with nothing to save is not asked
// about. The window then closes with its class.
TEST_F(Seating, ItsClassClosingAsksAboutAChartNotSaved)
{
    struct Case {
        const char* what;
        bool changed;
        int answer;       // 0: no question
        bool mayclose;
    };
    const Case cases[] = {
        {"changed, No", true, mb::No, false},
        {"changed, Yes", true, mb::Yes, true},
        {"nothing changed", false, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        putclass(3);
        boxes.shown.clear();
        QPointer<frmseating> w = openseating();
        ASSERT_TRUE(w);
        newchart(*w, 2, 2, w->alpha);
        if (!k.changed) {
            boxes.answer(mb::Yes);
            w->save->click();
        }
        const std::size_t before = boxes.shown.size();
        EXPECT_TRUE(mayclosefree()) << "a chart is no window of no class";
        EXPECT_EQ(boxes.shown.size(), before);
        if (k.answer) {
            boxes.answer(k.answer);
        }
        EXPECT_EQ(maycloseclass(1), k.mayclose);
        ASSERT_EQ(boxes.shown.size(), before + (k.answer ? 1u : 0u));
        if (k.answer) {
            EXPECT_EQ(boxes.shown.back().text, "Data has been modified. Are you sure you want to CANCEL?");
            EXPECT_EQ(boxes.shown.back().flags, mb::YesNo | mb::Question);
            EXPECT_EQ(boxes.shown.back().title, "CANCEL");
        }
        if (!k.mayclose) {
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_TRUE(w->modified());
            EXPECT_EQ(w->Grid1->TextMatrix(2, 1), "Pupil01, Ann");
            boxes.answer(mb::Yes);
            EXPECT_TRUE(maycloseclass(1));
        }
        closeclasswindows(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << "the chart stayed after its class closed";
        EXPECT_EQ(boxes.shown.size(), before + (k.answer ? 1u : 0u) + (k.mayclose ? 0u : 1u)) << "asked again";
    }
}

// The class the chart was opened on is gone from its slot without the chart being told: closed,
// or another class opened in its slot. The chart's buttons then write nothing anywhere, ask
// nothing, and the window goes.
TEST_F(Seating, ItNeverSavesIntoAClassItWasNotOpenedOn)
{
    struct Case {
        const char* what;
        bool another;  // another class opened in the slot, else the slot left empty
        std::function<void(frmseating&)> press;
    };
    const Case cases[] = {
        {"closed, Save", false, [](frmseating& w) { w.save->click(); }},
        {"closed, Exit", false, [](frmseating& w) { w.exit->click(); }},
        {"another class, Save", true, [](frmseating& w) { w.save->click(); }},
        {"another class, Exit", true, [](frmseating& w) { w.exit->click(); }},
        {"another class, Delete", true, [](frmseating& w) { w.delete_->click(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        putclass(3);
        QPointer<frmseating> w = openseating();
        ASSERT_TRUE(w);
        newchart(*w, 2, 2, w->alpha);
        boxes.shown.clear();
        dialogs.saves.clear();
        std::string otherfile;
        if (k.another) {
            ClassRec c = twtest::makeclass(2, 1, 0, 0, 0);
            c.inuse = 10;
            c.filepath = otherfile = tmp.file("C.TLK");
            twtest::spit(otherfile, twtest::writetk8(c));
            classes[1] = c;
        } else {
            classes[1] = ClassRec{};
        }
        const std::string before = otherfile.empty() ? std::string() : twtest::slurp(otherfile);
        k.press(*w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << "the chart stayed open on a class it was not opened on";
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_TRUE(dialogs.saves.empty()) << "a Save As was offered";
        EXPECT_EQ(classes[1].ncharts, 0);
        if (k.another) {
            EXPECT_EQ(twtest::slurp(otherfile), before);
        }
    }
}
