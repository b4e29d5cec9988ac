// The statistics windows driven headless: the statistics portal from its menu name, the graph
// portal and its range switch, the progress graph, the comparison's stages, and the printouts
// written to PDF through the real printer path and read back with pdftotext.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QPointer>
#include <algorithm>
#include <gtest/gtest.h>

#include "analysis/frmcompare.h"
#include "analysis/frmgraph.h"
#include "analysis/frmgrone.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "analysistest.h"
#include "core/settings.h"
#include "mainwindow/portals.h"
#include "platform/chart.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"
#include "reportengine/printmsg.h"
#include "support/charttext.h"
#include "support/germanlocale.h"
#include "support/keyboard.h"
#include "support/labeltext.h"
#include "support/pdfwords.h"
#include "support/tabwalk.h"
#include "support/tempdir.h"
#include "support/tools.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

namespace {

template <class W>
W* findtop(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<W*>(w); t && w->objectName() == name && w->isVisible()) {
            return t;
        }
    }
    return nullptr;
}

void closeall()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmgraph*>(w) || qobject_cast<frmstatistic*>(w)) {
            w->close();
        }
    }
    QApplication::processEvents();
}

void emptyslots()
{
    for (auto& c : classes) {
        c = ClassRec{};
    }
}

// Each text after the one before it.
::testing::AssertionResult inorder(const QString& text, const std::vector<QString>& parts)
{
    // pdftotext closes up runs of blanks; compare with every run as one blank.
    const QString all = text.simplified();
    qsizetype at = 0;
    for (const QString& part : parts) {
        const QString t = part.simplified();
        qsizetype k = all.indexOf(t, at);
        if (k < 0) {
            return ::testing::AssertionFailure() << "missing after " << at << ": " << t.toStdString()
                                                 << "\n" << all.toStdString();
        }
        at = k + t.size();
    }
    return ::testing::AssertionSuccess();
}

// The graph portal's printed distribution, printed to a PDF file in `tmp` and read back.
QString printeddist(frmgraph& g, const twtest::TempDir& tmp)
{
    const QString pdf = QString::fromStdString(tmp.path()) + "/dist.pdf";
    printer().setoutputfile(pdf);
    g.printdist->click();
    return twtest::pdftext(pdf.toStdString());
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        emptyslots();
        installanalysisportals();
        printmode = 2;
        printer().reset();
        printer().setPaperSize(paperletter);
    }
    void TearDown() override { closeall(); }
    ScriptedMsgBox boxes;
};

}  // namespace

TEST_F(Windows, StatisticsFromTheMenuThenGraphAndRangeSwitch)
{
    analysistest::TitleSpec q1 = marks({"85", "90", "92", "ABS"});
    analysistest::TitleSpec q2 = marks({"A", "B", "C", "95"});
    q2.title = "Midterm";
    putclass({q1, q2});
    frmstatistic* seen = nullptr;
    ScriptedModal modal([&](QDialog& d) {
        auto* s = qobject_cast<frmstatistic*>(&d);
        ASSERT_NE(s, nullptr);
        seen = s;
        EXPECT_EQ(s->windowTitle(), "Statistics Portal");
        ASSERT_EQ(s->lsttitles->ListCount(), 2);
        s->continue_->click();  // nothing chosen yet
        s->lsttitles->setListIndex(0);
        EXPECT_EQ(s->labelarray[12]->text(), " 89");
        EXPECT_EQ(s->labelarray[11]->text(), " 2.94");
        EXPECT_EQ(s->lpassv->text(), "65");
        s->lsttitles->setListIndex(1);
        EXPECT_EQ(curindex, 2);
        s->continue_->click();
    });
    openportal("frmstatistic");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You must choose a Testing Instrument");
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(seen->isVisible());

    frmgraph* g = findtop<frmgraph>("frmgraph");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), "Graph Portal - MIDTERM");
    EXPECT_EQ(g->nranges, 5);  // three of four hold letters
    EXPECT_EQ(g->Change->text(), "Use Num. Range");
    EXPECT_EQ(printmode, 2);
    EXPECT_EQ(g->Graph1->model().kind, ChartKind::Bar);
    g->pie->click();
    EXPECT_EQ(g->Graph1->model().kind, ChartKind::Pie);
    EXPECT_EQ(g->Graph1->model().sets[0].values, (std::vector<double>{0, 0, 1, 1, 2}));

    // The range switch goes back through the statistics portal to a numeric graph.
    g->Change->click();
    QApplication::processEvents();
    QApplication::processEvents();
    frmgraph* g2 = findtop<frmgraph>("frmgraph");
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->nranges, 9);
    EXPECT_EQ(g2->Change->text(), "Use Letter Range");
    EXPECT_EQ(printmode, 2);

    // Another: back to the statistics portal, which stays.
    g2->another->click();
    QApplication::processEvents();
    EXPECT_EQ(findtop<frmgraph>("frmgraph"), nullptr);
    frmstatistic* s = findtop<frmstatistic>("frmstatistic");
    ASSERT_NE(s, nullptr);
    s->continue_->click();
    frmgraph* g3 = findtop<frmgraph>("frmgraph");
    ASSERT_NE(g3, nullptr);
    g3->continue_->click();  // Exit closes both
    QApplication::processEvents();
    EXPECT_EQ(findtop<frmgraph>("frmgraph"), nullptr);
    EXPECT_EQ(findtop<frmstatistic>("frmstatistic"), nullptr);
}

// For a teacher whose environment says de_DE, the portal opened from its menu reads the marks
// with their full stop, as the averages do.
TEST_F(Windows, StatisticsReadMarksWithAFullStopUnderAGermanLocale)
{
    twtest::GermanLocale german;
    putclass({marks({"1492.5", "1336.25", "1413.75"}, 2000, "1413.5")});
    bool shown = false;
    ScriptedModal modal([&](QDialog& d) {
        auto* s = qobject_cast<frmstatistic*>(&d);
        ASSERT_NE(s, nullptr);
        shown = true;
        s->lsttitles->setListIndex(0);
        // Read with the full stop, shown in the teacher's number form.
        EXPECT_EQ(s->labelarray[9]->text(), " 1336,25");   // lowest
        EXPECT_EQ(s->labelarray[10]->text(), " 1492,5");   // highest
        EXPECT_EQ(s->labelarray[12]->text(), " 1414,17");  // average
        EXPECT_EQ(s->lpassv->text(), "1413,5");
        EXPECT_EQ(s->labelarray[5]->text(), " 2");         // passed: 1413.75 and 1492.5
        s->cancel->click();
    });
    openportal("frmstatistic");
    EXPECT_TRUE(shown);
}

TEST_F(Windows, CompareClassesNeedsTwoClassesWithGrades)
{
    putclass({marks({"80"})}, 1);
    frmstatistic s(1);
    s.compare->click();
    putclass({marks({"70"})}, 2);
    ClassRec& empty = putclass({}, 3);
    empty.ntitles = 0;
    curclass = 1;
    s.compare->click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "You must first open at least two class files with data for comparison.");
    EXPECT_EQ(boxes.shown[1].text, "If any class is open without grades you must first enter grades for that class.");
    classes[3] = ClassRec{};
    ScriptedModal modal;
    s.compare->click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0], "frmcompare");
}

TEST_F(Windows, ProgressGraphSetsUpOnceAndChartsTypes)
{
    analysistest::TitleSpec a = marks({"40"}, 50), b = marks({"ABS"}, 50), c = marks({"45.5"}, 50),
                            d = marks({"B"}, 50);
    a.code = "H1";
    a.type = "HW";
    b.code = "H2";
    b.type = "HW";
    c.code = "H3";
    c.type = "HW";
    d.code = "Q1";
    d.type = "Q ";
    ClassRec& cls = putclass({a, b, c, d});
    cls.students[1].firstname = "Jo";
    cls.students[1].lastname = "Smith";
    cls.students[1].id = "77";
    nameid = 82;
    frmgrone w(1, 1);
    EXPECT_EQ(w.windowTitle(), "Student Progress Portal for 77 JO SMITH");
    EXPECT_EQ(w.Graph1->model().title, "77 JO SMITH");
    EXPECT_EQ(w.Graph1->model().sets[0].values, (std::vector<double>{80, 0, 91, 170}));
    ASSERT_EQ(w.ttypelist->count(), 2);
    w.linegr->click();
    EXPECT_EQ(w.Graph1->model().kind, ChartKind::Line);

    w.data->click();
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_FALSE(w.ttypelist->isEnabled());
    w.some->setChecked(true);
    w.ttypelist->item(1)->setSelected(true);  // Q alone
    w.graph->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Note to the teacher");
    EXPECT_EQ(w.Graph1->model().sets[0].values.size(), 4u);  // kept its drawing

    w.data->click();
    w.some->setChecked(true);
    w.ttypelist->item(0)->setSelected(true);
    w.ttypelist->item(1)->setSelected(true);
    w.graph->click();
    EXPECT_EQ(w.Graph1->model().labels, (std::vector<QString>{"H1", "H2", "H3", "Q1"}));
    // A later activation does not reset the choice.
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.ttypelist->item(0)->isSelected(), true);
    w.data->click();
    w.graph->click();  // all grades: bars again
    EXPECT_EQ(w.Graph1->model().kind, ChartKind::Bar);
    w.close();
}

// The progress graph from its menu name, by keys alone. "Grade Types" (Alt+G) puts the keyboard
// on the chosen option; Tab goes through the options, the types list, then Graph, which reads the
// list, then Continue; Graph (Alt+G) hands the keyboard back to "Grade Types", whichever option
// was graphed, never to nothing.
TEST_F(Windows, TheProgressGraphsTypesAreChosenInTheOrderTheyAreRead)
{
    analysistest::TitleSpec a = marks({"40"}, 50), b = marks({"45"}, 50), c = marks({"B"}, 50);
    a.code = "H1";
    a.type = "HW";
    b.code = "H2";
    b.type = "HW";
    c.code = "Q1";
    c.type = "Q ";
    putclass({a, b, c});
    curindex = 1;
    bool drove = false;
    ScriptedModal modal([&](QDialog& d) {
        auto& g = static_cast<frmgrone&>(d);
        ASSERT_TRUE(twtest::activate(&g));
        ASSERT_EQ(g.ttypelist->count(), 2);
        twtest::pressaccess(Qt::Key_G);  // Grade Types
        ASSERT_TRUE(g.gradetype->isVisible());
        EXPECT_EQ(twtest::focusname(), "all");
        twtest::press(Qt::Key_Down);
        ASSERT_TRUE(g.some->isChecked());
        EXPECT_EQ(twtest::focusname(), "some");
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, 3), (std::vector<std::string>{"ttypelist", "graph", "continue"}));
        EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, 3), (std::vector<std::string>{"graph", "ttypelist", "some"}));
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(twtest::focusname(), "ttypelist");
        twtest::press(Qt::Key_Space);  // the first type, homework, alone
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(twtest::focusname(), "graph");
        twtest::press(Qt::Key_Space);
        EXPECT_FALSE(g.gradetype->isVisible());
        EXPECT_EQ(g.Graph1->model().labels, (std::vector<QString>{"H1", "H2"}));
        EXPECT_EQ(twtest::focusname(), "data");

        // All grades, graphed by the access keys alone.
        twtest::pressaccess(Qt::Key_G);
        ASSERT_TRUE(g.gradetype->isVisible());
        EXPECT_EQ(twtest::focusname(), "all");
        twtest::pressaccess(Qt::Key_G);  // Graph: Grade Types stands disabled
        EXPECT_FALSE(g.gradetype->isVisible());
        EXPECT_EQ(g.Graph1->model().labels, (std::vector<QString>{"H1", "H2", "Q1"}));
        EXPECT_EQ(twtest::focusname(), "data");
        // Tab with the panel hidden: the chart buttons as they stand, then Continue.
        std::vector<std::string> buttons = twtest::standingorder({g.linegr, g.bar, g.prints, g.data, g.continue_});
        EXPECT_EQ(buttons.back(), "continue");
        std::vector<std::string> after(std::find(buttons.begin(), buttons.end(), "data") + 1, buttons.end());
        after.insert(after.end(), buttons.begin(), std::find(buttons.begin(), buttons.end(), "data") + 1);
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, after.size()), after);
        drove = true;
        twtest::pressaccess(Qt::Key_C);
        EXPECT_FALSE(g.isVisible());
    });
    openportal("frmgrone");
    EXPECT_TRUE(drove);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmgrone"});
    EXPECT_TRUE(boxes.shown.empty());
}

// A title and code that look like markup show as typed.
TEST_F(Windows, StatisticsShowTextsThatLookLikeMarkupAsTyped)
{
    analysistest::TitleSpec t = marks({"85", "90"});
    t.title = "<i>Mid</i> &amp; end";
    t.code = "<u>";
    putclass({t});
    QStringList shown;
    ScriptedModal modal([&](QDialog& d) {
        auto* s = qobject_cast<frmstatistic*>(&d);
        ASSERT_NE(s, nullptr);
        s->lsttitles->setListIndex(0);
        for (QLabel* l : s->labelarray) {
            shown << twtest::labelshows(l).trimmed();
        }
        d.reject();
    });
    openportal("frmstatistic");
    EXPECT_TRUE(shown.contains("<i>Mid</i> &amp; end")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("<u>")) << shown.join('|').toStdString();
}

TEST_F(Windows, ComparisonStagesForTwoClasses)
{
    putclass({marks({"80", "90"})}, 1, "/d/Math1.TLK");
    putclass({marks({"60", "70"})}, 2, "/d/Math2.TLK");
    frmcompare w;
    ASSERT_EQ(w.Listfiles->ListCount(), 2);
    w.Listfiles->item(0)->setSelected(true);
    w.continue1->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You must choose at least 2 classes to compare.");
    w.Listfiles->item(1)->setSelected(true);
    w.continue1->click();
    EXPECT_EQ(w.nchosen(), 2);
    EXPECT_EQ(w.Frame1[0]->title(), "Class  1");
    EXPECT_EQ(w.Combo1[1]->currentText(), "Quiz");
    w.continue2->click();
    EXPECT_EQ(w.average[0]->text(), "Average  85");
    EXPECT_EQ(w.std[5]->text(), "Deviation  5");
    EXPECT_EQ(w.class_[5]->text(), "     Totals");
    w.continue3->click();
    EXPECT_EQ(w.Graph1->model().kind, ChartKind::Line);
    EXPECT_EQ(w.Graph1->model().sets.size(), 2u);
    w.bar->click();
    EXPECT_EQ(w.Graph1->model().kind, ChartKind::Bar);
    EXPECT_EQ(w.Graph1->model().sets[0].values, (std::vector<double>{0, 0, 0, 0, 0, 1, 0, 1, 0}));
    w.continue_->click();
    EXPECT_TRUE(w.exitall());
}

// Class files named outside ASCII show their names, not their UTF-8 bytes nor "?", in every stage:
// the panels, the closing list and the chart's title.
TEST_F(Windows, ComparisonShowsClassFileNamesOutsideAscii)
{
    putclass({marks({"80", "90"})}, 1, "/d/\xC3\x89" "conomie & <Co>.TLK");
    putclass({marks({"60", "70"})}, 2, "/d/\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC.TLK");
    frmcompare w;
    ASSERT_EQ(w.Listfiles->ListCount(), 2);
    EXPECT_EQ(w.Listfiles->item(0)->text(), QString::fromUtf8(" ... /\u00C9conomie & <Co>.TLK"));
    EXPECT_EQ(w.Listfiles->item(1)->text(), QStringLiteral(u" ... /Ελληνικά.TLK"));
    w.Listfiles->item(0)->setSelected(true);
    w.Listfiles->item(1)->setSelected(true);
    w.continue1->click();
    ASSERT_EQ(w.nchosen(), 2);
    EXPECT_EQ(w.labelclass[0]->text().remove(QChar(0x200B)), QString::fromUtf8("/d/\u00C9conomie & <Co>.TLK"));
    w.continue2->click();
    EXPECT_EQ(twtest::labelshows(w.class_[0]).trimmed(), QString::fromUtf8("\u00C9conomie & <Co>.TLK"));
    EXPECT_EQ(twtest::labelshows(w.class_[1]).trimmed(), QStringLiteral(u"Ελληνικά.TLK"));
    w.continue3->click();
    const QString listed = twtest::labelshows(w.openclasses);
    EXPECT_EQ(listed, QStringLiteral(u"List of Compared Classes\n   1.   Économie & <Co>.TLK\n   2.   Ελληνικά.TLK\n"));
    EXPECT_TRUE(twtest::charttexts(w.Graph1).contains(QStringLiteral(u"Comparisons for Économie & <Co>/ Ελληνικά")))
        << twtest::charttexts(w.Graph1).join('|').toStdString();
}

// The graph's title is the grade title as typed, never read as markup.
TEST_F(Windows, TheGraphsTitleShowsATitleThatLooksLikeMarkup)
{
    analysistest::TitleSpec t = marks({"85", "90", "92"});
    t.title = "\xC9" "conomie & <Co>";
    putclass({t}, 1, "/d/Math1.TLK");
    curclass = 1;
    frmstatistic s(1);
    s.lsttitles->setListIndex(0);
    frmgraph g(1, 1, &s);
    g.show();
    EXPECT_EQ(g.windowTitle(), QStringLiteral(u"Graph Portal - ÉCONOMIE & <CO>"));
    for (QPushButton* kind : {g.pie, g.bar}) {
        kind->click();
        EXPECT_TRUE(twtest::charttexts(g.Graph1).contains(QStringLiteral(u"ÉCONOMIE & <CO>")))
            << twtest::charttexts(g.Graph1).join('|').toStdString();
    }
}

// A title typed in small letters, accented ones too, is in capitals in the graph portal's caption,
// every chart's title, the distribution text and the printed distribution; so are a student's
// names in the progress graph.
TEST_F(Windows, TitlesAndNamesInCapitalsKeepTheirAccents)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    analysistest::TitleSpec t = marks({"85", "90", "92"});
    t.title = "  \xe9" "conomie g\xe9n\xe9rale \x96 \x9c" "uvres d'\xe0 c\xf4t\xe9  ";
    const QString want = QStringLiteral(u"ÉCONOMIE GÉNÉRALE – ŒUVRES D'À CÔTÉ");
    auto text = [](const QString& q) { return q.toStdString(); };
    ClassRec& cls = putclass({t}, 1, "/d/Math1.TLK");
    curclass = 1;
    frmstatistic s(1);
    s.lsttitles->setListIndex(0);
    frmgraph g(1, 1, &s);
    g.show();
    EXPECT_EQ(text(g.windowTitle()), text("Graph Portal - " + want));
    for (QPushButton* kind : {g.pie, g.linegr, g.bar}) {
        kind->click();
        EXPECT_EQ(text(g.Graph1->model().title), text(want)) << kind->objectName().toStdString();
        EXPECT_TRUE(twtest::charttexts(g.Graph1).contains(want)) << text(twtest::charttexts(g.Graph1).join('|'));
    }
    EXPECT_TRUE(fromclass(g.disttext()).contains(want + "\r\r" + "DISTRIBUTION OF GRADES"))
        << fromclass(g.disttext()).toStdString();

    twtest::TempDir tmp;
    ScriptedModal modal([](QDialog& d) {
        if (auto* m = qobject_cast<printmsg*>(&d)) {
            m->continue_->click();
        }
    });
    EXPECT_TRUE(inorder(printeddist(g, tmp), {"Statistics: " + want, "Distribution of Grades"}));
    g.close();

    cls.students[1].firstname = " \xe9lodie ";
    cls.students[1].lastname = "m\xfcller-\xfe\xf3rsd\xf3ttir \xdf";
    cls.students[1].id = "a7";
    nameid = 68;
    frmgrone w(1, 1);
    EXPECT_EQ(text(w.windowTitle()), "Student Progress Portal for ÉLODIE MÜLLER-ÞÓRSDÓTTIR ß a7");
    EXPECT_EQ(text(w.Graph1->model().title), "ÉLODIE MÜLLER-ÞÓRSDÓTTIR ß a7");
    w.close();
}

// Class file names that look like markup show as named in every stage, the closing list too.
TEST_F(Windows, ComparisonShowsClassFileNamesThatLookLikeMarkup)
{
    putclass({marks({"80", "90"})}, 1, "/d/<b>Bold.TLK");
    putclass({marks({"60", "70"})}, 2, "/d/<i>Two &amp; more.TLK");
    frmcompare w;
    w.Listfiles->item(0)->setSelected(true);
    w.Listfiles->item(1)->setSelected(true);
    w.continue1->click();
    ASSERT_EQ(w.nchosen(), 2);
    const QString names[] = {"/d/<b>Bold.TLK", "/d/<i>Two &amp; more.TLK"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(twtest::labelshows(w.labelclass[i]).remove(QChar(0x200B)), names[i]);
    }
    w.continue2->click();
    EXPECT_EQ(twtest::labelshows(w.class_[0]).trimmed(), "<b>Bold.TLK");
    EXPECT_EQ(twtest::labelshows(w.class_[1]).trimmed(), "<i>Two &amp; more.TLK");
    w.continue3->click();
    const QString listed = twtest::labelshows(w.openclasses) + twtest::labelshows(w.openclass);
    EXPECT_TRUE(listed.contains("<b>Bold.TLK")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("<i>Two &amp; more.TLK")) << listed.toStdString();
    EXPECT_EQ(listed.count('\n'), w.openclasses->text().count('\n') + w.openclass->text().count('\n'));
}

// The class list has the keyboard when the portal opens, its first entry the one Space chooses;
// the arrows move without choosing, Space chooses or lets go the entry moved to, and only that
// entry: entries shortened to " ... " and their file name begin with a blank, and Space seeks no
// entry by its first letter.
TEST_F(Windows, ComparisonClassesChosenWithTheKeys)
{
    using twtest::press;
    struct Case {
        const char* what;
        const char* folder;  // "/d/" with a long name: the entry begins " ... /"
        std::vector<Qt::Key> keys;
        const char* chosen;  // entry by entry, "x" chosen
    } cases[] = {
        {"Space", "/d/", {Qt::Key_Space}, "x.."},
        {"Space, Down, Space", "/d/", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}, "xx."},
        {"Down, Space, Down, Space", "/d/", {Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}, ".xx"},
        {"Space twice lets the entry go", "/d/", {Qt::Key_Space, Qt::Key_Space, Qt::Key_End, Qt::Key_Space}, "..x"},
        {"entries shortened, Space", "/d/Mathematics_Period_", {Qt::Key_Space}, "x.."},
        {"entries shortened, Space, Down, Space", "/d/Mathematics_Period_",
         {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}, "xx."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int slot = 1; slot <= 3; ++slot) {
            putclass({marks({"80", "90"})}, slot, c.folder + std::string("Math") + std::to_string(slot) + ".TLK");
        }
        frmcompare w;
        ASSERT_TRUE(twtest::activate(&w));
        ASSERT_EQ(QApplication::focusWidget(), w.Listfiles) << twtest::focusname();
        ASSERT_EQ(w.Listfiles->List(0).startsWith(" ... /"), std::string(c.folder).size() > 3);
        for (Qt::Key k : c.keys) {
            press(k);
        }
        std::string chosen;
        for (int j = 0; j < w.Listfiles->ListCount(); ++j) {
            chosen += w.Listfiles->Selected(j) ? 'x' : '.';
        }
        EXPECT_EQ(chosen, c.chosen);
        if (std::count(chosen.begin(), chosen.end(), 'x') >= 2) {
            w.continue1->click();
            ASSERT_EQ(w.nchosen(), 2);
            EXPECT_EQ(w.chosen[1].slot, chosen == "xx." ? 2 : 3);
        }
        w.close();
        emptyslots();
    }
}

// The second stage shows each chosen class's path whole: a folder or file name too long for the
// label's line runs on to the next, so that two long names that differ at their ends read apart.
TEST_F(Windows, ComparisonShowsLongClassPathsWhole)
{
    struct Case {
        const char* what;
        std::string paths[2];
    } cases[] = {
        {"names alike up to their last letter",
         {"/d/Mathematics_Period_3_Advanced_Placement_Calculus_A.TLK",
          "/d/Mathematics_Period_3_Advanced_Placement_Calculus_B.TLK"}},
        {"a long folder name, then a short file name",
         {"/home/teacher/Classes_of_the_school_year_2024_to_2025_autumn_term_main/Math1.TLK", "/d/Math2.TLK"}},
        {"short paths", {"/d/Math1.TLK", "/d/Math2.TLK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putclass({marks({"80", "90"})}, 1, c.paths[0]);
        putclass({marks({"60", "70"})}, 2, c.paths[1]);
        frmcompare w;
        ASSERT_TRUE(twtest::activate(&w));
        ASSERT_EQ(QApplication::focusWidget(), w.Listfiles) << twtest::focusname();
        for (Qt::Key k : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}) {
            twtest::press(k);
        }
        w.continue1->click();
        ASSERT_EQ(w.nchosen(), 2);
        QApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            QLabel* l = w.labelclass[i];
            EXPECT_EQ(l->text().remove(QChar(0x200B)).toStdString(), c.paths[i]);
            // What the label draws: its text wrapped at its width, as it paints it.
            const QRect room = l->contentsRect();
            const QRect drawn = l->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                              Qt::AlignLeft | Qt::TextWordWrap, l->text());
            EXPECT_LE(drawn.width(), room.width()) << "a line passes the label's edge: " << c.paths[i];
            EXPECT_LE(drawn.height(), room.height()) << "the last line is not shown: " << c.paths[i];
        }
        w.close();
        emptyslots();
    }
}

TEST_F(Windows, PrintoutsReadBackFromPdf)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    putclass({marks({"85", "90", "92", "ABS"})}, 1, "/d/Math1.TLK");
    putclass({marks({"60", "70"})}, 2, "/d/Math2.TLK");
    curclass = 1;
    frmstatistic s(1);
    s.lsttitles->setListIndex(0);
    frmgraph g(1, 1, &s);
    ScriptedModal modal([](QDialog& d) {
        if (auto* m = qobject_cast<printmsg*>(&d)) {
            m->continue_->click();
        }
    });
    EXPECT_TRUE(inorder(printeddist(g, tmp),
                        {"Statistics: QUIZ", "Distribution of Grades", "95 - 100", "0", "90 - 94", "2",
                         "0  - 54", "0", "The number of students present was", "3",
                         "The number of students absent was", "1", "The percent of students who passed was",
                         "100 %", "The standard deviation was", "2.94", "The class average was", "89"}));

    const QString graphpdf = QString::fromStdString(tmp.path()) + "/graph.pdf";
    printer().setoutputfile(graphpdf);
    g.printgr->click();
    EXPECT_TRUE(QFile::exists(graphpdf));

    frmcompare w;
    analysistest::comparefirsttwo(w);
    const QString cmppdf = QString::fromStdString(tmp.path()) + "/compare.pdf";
    printer().setoutputfile(cmppdf);
    const double size = printer().FontSize();
    w.printdist->click();
    EXPECT_EQ(printer().FontSize(), size);
    EXPECT_TRUE(inorder(twtest::pdftext(cmppdf.toStdString()),
                        {"Statistics: Comparison", "Distribution of Grades", "Range", "1", "2", "Total",
                         "95-100", "90-94", "85-89", "00-54", "List of Compared Classes", "1.   Math1.TLK",
                         "List of Compared Titles", "# Present  3", "# Present  2", "# Present  5",
                         "Average  89", "Average  65"}));
}

// The statistics printouts laid out by character columns, in the largest report fonts: the graph's
// distribution and the comparison of five classes, whose last column stands at Tab(100). Each
// word stands inside the half-inch margins, and the comparison's totals are printed whole.
TEST_F(Windows, StatisticsPrintoutsEndInsideTheRightMargin)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    margintop = marginleft = marginbottom = marginright = "-500";
    for (int slot = 1; slot <= 5; ++slot) {
        analysistest::TitleSpec t = marks({"100", "94.5", "87.25", "ABS", "61", "100", "99.75", "72", "58.5"});
        t.title = "Midterm Examination, Chapters 1 to 12 and Review";
        putclass({t}, slot, "/d/Period" + std::to_string(slot) + " World History.TLK");
    }
    curclass = 1;
    ScriptedModal modal([](QDialog& d) {
        if (auto* m = qobject_cast<printmsg*>(&d)) {
            QTest::mouseClick(m->continue_, Qt::LeftButton);
        }
    });
    // Each word of the file inside the margins; the file's text.
    auto printed = [&](QPushButton* button, const char* name) {
        const std::string pdf = tmp.file(name);
        printer().setoutputfile(QString::fromStdString(pdf));
        QTest::mouseClick(button, Qt::LeftButton);
        double width = 0;
        for (const twtest::PdfWord& word : twtest::pdfwords(pdf, &width)) {
            EXPECT_GE(word.xmin, 36 - 0.5) << name << ": " << word.text.toStdString();
            EXPECT_LE(word.xmax, width - 36 + 0.5) << name << ": " << word.text.toStdString();
        }
        EXPECT_EQ(width, 612);
        return twtest::pdftext(pdf).simplified();
    };
    for (const char* font : {"Times New Roman", "Arial"}) {
        SCOPED_TRACE(font);
        printer().setFontName(font);
        printer().setFontSize(12);
        frmstatistic s(1);
        s.lsttitles->setListIndex(0);
        frmgraph g(1, 1, &s);
        ASSERT_TRUE(twtest::activate(&g));
        EXPECT_TRUE(inorder(printed(g.printdist, "graph.pdf"),
                            {"The percent of students who passed was", "75 %", "The class average was"}));
        frmcompare w;
        ASSERT_TRUE(twtest::activate(&w));
        for (int k = 0; k < 5; ++k) {
            w.Listfiles->item(k)->setSelected(true);
        }
        QTest::mouseClick(w.continue1, Qt::LeftButton);
        QTest::mouseClick(w.continue2, Qt::LeftButton);
        QTest::mouseClick(w.continue3, Qt::LeftButton);
        ASSERT_EQ(w.nchosen(), 5);
        const QString text = printed(w.printdist, "compare.pdf");
        for (const auto* totals : {&w.present, &w.absent, &w.passed, &w.failed, &w.lowest, &w.highest, &w.average}) {
            const QString total = (*totals)[5]->text().simplified();
            EXPECT_TRUE(text.contains(total)) << total.toStdString() << "\n" << text.toStdString();
        }
    }
}

// The comparison's Print Dist. on Letter and A4, upright and across, in three printer fonts, for
// two and for five classes, read back from the PDF's own word positions: every word inside the
// margins (the foot's too: a statistics block that would pass it begins a page) and none over
// another; each range's counts and its total on the range's line, as the
// window counts them (a range name wider than its column no longer sends its counts to a line of
// their own, nor its total to the next range's line).
TEST_F(Windows, ComparisonRowsStandOnTheirLinesOnEveryPaper)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    margintop = marginleft = marginbottom = marginright = "-500";
    const std::vector<std::string> all = {"100", "94.5", "87.25", "ABS", "61", "100", "99.75", "72",
                                          "58.5", "96", "97", "91", "66", "77", "83", "12"};
    for (int slot = 1; slot <= 5; ++slot) {
        std::vector<std::string> m(all.begin() + slot, all.end());
        analysistest::TitleSpec t = marks(m);
        t.title = "Midterm Examination, Chapters 1 to 12 and Review";
        putclass({t}, slot, "/d/Period" + std::to_string(slot) + " World History.TLK");
    }
    curclass = 1;
    const std::vector<std::string> names = fillranges();
    struct Paper {
        int code, orientation;
    };
    for (const Paper paper : {Paper{paperletter, orientportrait}, Paper{paperletter, orientlandscape},
                              Paper{papera4, orientportrait}, Paper{papera4, orientlandscape}}) {
        for (const char* font : {"Times New Roman", "Arial", "Courier New"}) {
            for (int n : {2, 5}) {
                SCOPED_TRACE(std::string(font) + ", paper " + std::to_string(paper.code) + "/" +
                             std::to_string(paper.orientation) + ", " + std::to_string(n) + " classes");
                printer().setPaperSize(paper.code);
                printer().setOrientation(paper.orientation);
                printer().setFontName(font);
                printer().setFontSize(12);
                frmcompare w;
                ASSERT_TRUE(twtest::activate(&w));
                for (int k = 0; k < n; ++k) {
                    w.Listfiles->item(k)->setSelected(true);
                }
                QTest::mouseClick(w.continue1, Qt::LeftButton);
                QTest::mouseClick(w.continue2, Qt::LeftButton);
                QTest::mouseClick(w.continue3, Qt::LeftButton);
                ASSERT_EQ(w.nchosen(), n);
                const std::string pdf = tmp.file("compare.pdf");
                printer().setoutputfile(QString::fromStdString(pdf));
                QTest::mouseClick(w.printdist, Qt::LeftButton);
                double width = 0, height = 0;
                const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf, &width, &height);
                for (std::size_t i = 0; i < words.size(); ++i) {
                    const twtest::PdfWord& a = words[i];
                    EXPECT_GE(a.xmin, 36 - 0.5) << a.text.toStdString();
                    EXPECT_LE(a.xmax, width - 36 + 0.5) << a.text.toStdString();
                    EXPECT_LE(a.ymax, height - 36 + 0.5) << a.text.toStdString() << " below the bottom margin";
                    for (std::size_t j = i + 1; j < words.size(); ++j) {
                        const twtest::PdfWord& b = words[j];
                        const bool across = std::min(a.xmax, b.xmax) - std::max(a.xmin, b.xmin) > 0.1;
                        const bool down = std::min(a.ymax, b.ymax) - std::max(a.ymin, b.ymin) > 0.1;
                        EXPECT_FALSE(a.page == b.page && across && down)
                            << a.text.toStdString() << " over " << b.text.toStdString();
                    }
                }
                // Every class's statistics and the totals are printed, however many pages.
                EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const auto& k) { return k.text == "Average"; }),
                          n + 1);
                // Each range's line: its counts, class by class, then its total.
                for (int r = 1; r <= 9; ++r) {
                    const QString range = QString::fromStdString(names[static_cast<std::size_t>(10 - r)]);
                    auto at = std::find_if(words.begin(), words.end(), [&](const auto& k) { return k.text == range; });
                    ASSERT_NE(at, words.end()) << range.toStdString();
                    std::vector<twtest::PdfWord> line;
                    for (const twtest::PdfWord& k : words) {
                        if (k.page == at->page && std::abs(k.ymin - at->ymin) < 1 && k.xmin > at->xmax) {
                            line.push_back(k);
                        }
                    }
                    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xmin < b.xmin; });
                    QStringList expected, got;
                    for (int i = 0; i < n; ++i) {
                        expected << QString::number(w.distribution.rangecount[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)]);
                    }
                    expected << QString::number(w.distribution.rangetotal[static_cast<std::size_t>(r)]);
                    for (const twtest::PdfWord& k : line) {
                        got << k.text;
                    }
                    EXPECT_EQ(got.join(' ').toStdString(), expected.join(' ').toStdString()) << range.toStdString();
                }
            }
        }
    }
    printer().setPaperSize(paperletter);
    printer().setOrientation(orientportrait);
}

TEST_F(Windows, EscapeInTheGraphPortalClosesItAndTheStatistics)
{
    putclass({marks({"85", "90"})});
    auto* s = new frmstatistic(1);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    s->lsttitles->setListIndex(0);
    s->continue_->click();
    EXPECT_FALSE(s->isVisible());
    frmgraph* g = findtop<frmgraph>("frmgraph");
    ASSERT_NE(g, nullptr);
    QPointer<frmstatistic> alive(s);
    QTest::keyClick(g, Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(findtop<frmgraph>("frmgraph"), nullptr);
    EXPECT_TRUE(alive.isNull());
}

// The statistics portal from its menu: the keyboard starts on the titles, and Tab goes on to the
// buttons in the order they stand (Continue, Compare Classes, Cancel); Shift+Tab the same back.
TEST_F(Windows, TabWalksTheStatisticsPortalTheButtonsAsTheyStand)
{
    putclass({marks({"85", "90"})});
    const std::vector<std::string> stops = {"continue", "compare", "cancel", "lsttitles"};
    bool walked = false;
    ScriptedModal modal([&](QDialog& d) {
        auto& s = static_cast<frmstatistic&>(d);
        ASSERT_TRUE(twtest::activate(&s));
        ASSERT_EQ(twtest::focusname(), "lsttitles");
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, stops.size()), stops);
        EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, stops.size()),
                  (std::vector<std::string>{"cancel", "compare", "continue", "lsttitles"}));
        EXPECT_EQ(twtest::standingorder({s.continue_, s.compare, s.cancel}),
                  std::vector<std::string>(stops.begin(), stops.end() - 1));
        walked = true;
        s.cancel->click();
    });
    openportal("frmstatistic");
    EXPECT_TRUE(walked);
    EXPECT_TRUE(boxes.shown.empty());
}

// The graph portal, opened by Continue as the teacher opens it: the keyboard starts on the first
// chart button, not on the chart, and Tab goes through the buttons in the order they stand; the
// chart, which takes nothing typed, is passed by.
TEST_F(Windows, TheGraphPortalOpensOnItsFirstButtonAndTabWalksTheButtonsAsTheyStand)
{
    putclass({marks({"85", "90"})});
    auto* s = new frmstatistic(1);
    s->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(twtest::activate(s));
    s->lsttitles->setListIndex(0);
    s->continue_->click();
    frmgraph* g = findtop<frmgraph>("frmgraph");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(twtest::activate(g));
    const std::vector<std::string> buttons = twtest::standingorder(
        {g->Change, g->another, g->continue_, g->bar, g->linegr, g->pie, g->printdist, g->printgr});
    EXPECT_EQ(twtest::focusname(), buttons.front());
    std::vector<std::string> forth(buttons.begin() + 1, buttons.end());
    forth.push_back(buttons.front());
    EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, forth.size()), forth);
    std::vector<std::string> back(buttons.rbegin(), buttons.rend());
    EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, back.size()), back);
    EXPECT_EQ(buttons, (std::vector<std::string>{"bar", "linegr", "pie", "printdist", "printgr", "Change",
                                                 "another", "continue"}));
    g->continue_->click();
}
