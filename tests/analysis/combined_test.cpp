// The combined-classes report portal: students merged by ID over the chosen classes in panel
// order, the two refusals, "Select Some Students" in the picker's order, the run it counts and
// prints (read back from a PDF file), and the data-driven files of tests/fixtures/combined.
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

#include "analysis/combined.h"
#include "analysis/frmmulti.h"
#include "analysis/install.h"
#include "core/classfile.h"
#include "core/classwatch.h"
#include "core/text.h"
#include "core/marks.h"
#include "mainwindow/portals.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "records/frmstudents.h"
#include "reportengine/progressreport.h"
#include "reportengine/reporttest.h"
#include "support/checkbox.h"
#include "support/labeltext.h"
#include "support/pdfwords.h"
#include "support/keyboard.h"
#include "support/tools.h"
#include "support/typeletters.h"
#include "support/tempdir.h"

using namespace tw;
using twtest::pdfpages;
namespace fs = std::filesystem;

namespace {

const std::string folder = std::string(TW_FIXTURES) + "/combined";

// Opens `file` of the fixtures into `slot` as the program opens a class.
void openinto(int slot, const std::string& file)
{
    curclass = static_cast<Integer>(slot);
    clearclass();
    classes[static_cast<std::size_t>(slot)].filepath = file;
    classes[static_cast<std::size_t>(slot)].inuse = 10;
    readclass();
    ASSERT_FALSE(classes[static_cast<std::size_t>(slot)].filepath.empty()) << "cannot read " << file;
}

void click(QDialog& d, const char* name)
{
    if (auto* b = d.findChild<QPushButton*>(name)) {
        b->click();
    }
}

class Combined : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        emptytable();
        letternames();
        nameid = 68;
        opcode = 0;
        setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
        installanalysisportals();  // the class window's "Print C&ombined Classes" opens it by name
        setportalopener("frmprintpre", [this] { ++previews; });
    }
    void TearDown() override
    {
        if (frmmulti* w = openedfrmmulti()) {
            w->close();
        }
        setportalopener("frmprintpre", {});
        resetuserlocale();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The three classes of the fixture in slots 1 to 3.
    void openschool()
    {
        for (int k = 1; k <= 3; ++k) {
            openinto(k, folder + "/school." + std::to_string(k) + ".TLK");
        }
    }
    frmmulti& portal()
    {
        openportal("frmmulti");
        frmmulti* w = openedfrmmulti();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static void tickclasses(frmmulti& w, std::initializer_list<int> positions)
    {
        for (int i : positions) {
            frmmulti::tick(w.Listfiles, i - 1, true);
        }
    }
    // Every title and period of every panel, every option, the overall comment.
    static void tickeverything(frmmulti& w)
    {
        for (int k = 1; k <= frmmulti::panels; ++k) {
            for (ListBox* l : {w.List1[k], w.List2[k]}) {
                for (int i = 0; i < l->ListCount(); ++i) {
                    frmmulti::tick(l, i, true);
                }
            }
        }
        for (QCheckBox* b : {w.grades, w.avgerage, w.attandance, w.comment, w.classname,
                             w.teachcomment, w.teachname, w.parent}) {
            b->click();
        }
        w.allcomments->setText("Keep up the good work.");
    }
    // The title prompt answered with Continue; the picker by `pick` when given.
    ScriptedModal modal(std::function<void(frmstudents&)> pick = {})
    {
        return ScriptedModal([pick](QDialog& d) {
            if (d.objectName() == "frmstudents" && pick) {
                pick(static_cast<frmstudents&>(d));
            } else if (d.objectName() == "printmsg") {
                click(d, "continue");
            }
        });
    }
    // `c` open in `slot` as read from `path`.
    static void putclass(int slot, ClassRec c, const std::string& path)
    {
        c.filepath = path;
        c.inuse = 10;
        classes[static_cast<std::size_t>(slot)] = std::move(c);
    }
    // The text file of the portal's last run, every student (opcode 16).
    static void reporttext(frmmulti& w, std::string& text)
    {
        const std::shared_ptr<ReportRun> run = w.lastrun();
        ASSERT_TRUE(run);
        twtest::TempDir tmp;
        opcode = 16;
        ASSERT_TRUE(writereport(*run, tmp.file("report.txt"), 1));
        text = twtest::slurp(tmp.file("report.txt"));
    }
    int previews = 0;
    ScriptedMsgBox boxes;
};

}  // namespace

// The overall comment prints in windows-1252: a letter it lacks is refused as it is typed.
TEST_F(Combined, TheOverallCommentRefusesALetterTheReportLacks)
{
    openschool();
    frmmulti& w = portal();
    ASSERT_TRUE(twtest::activate(&w));
    w.comment->click();
    ASSERT_TRUE(w.allcomments->isVisible());
    w.allcomments->setFocus();
    twtest::type(QStringLiteral(u"Dobra pra\u0107"));
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"\u0107\" cannot be kept in a report."));
    twtest::type(QStringLiteral("a"));
    EXPECT_EQ(w.allcomments->text(), QStringLiteral("Dobra praa"));
    EXPECT_TRUE(boxes.shown.empty());
}

// Escape, wherever the keyboard is in the portal, asks what Exit (Alt+X) asks: No keeps the
// portal, Yes closes it.
TEST_F(Combined, EscapeLeavesAsExitDoes)
{
    const ShownBox asked{"Do you want to exit the Combined Classes Report Portal?", mb::YesNo, noteteacher};
    struct Case {
        const char* what;
        const char* focus;
        std::function<void()> leave;
    } cases[] = {
        {"Exit by its access key", "Listfiles", [] { twtest::pressaccess(Qt::Key_X); }},
        {"Escape in the class list", "Listfiles", [] { twtest::press(Qt::Key_Escape); }},
        {"Escape in the comment box", "allcomments", [] { twtest::press(Qt::Key_Escape); }},
        {"Escape on an option", "grades", [] { twtest::press(Qt::Key_Escape); }},
        {"Escape on Print", "print", [] { twtest::press(Qt::Key_Escape); }},
    };
    openschool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int answer : {mb::No, mb::Yes}) {
            frmmulti& w = portal();
            ASSERT_TRUE(twtest::activate(&w));
            w.comment->setChecked(true);
            w.allcomment->show();
            QWidget* focus = w.findChild<QWidget*>(c.focus);
            focus->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), focus) << twtest::focusname();
            boxes.shown.clear();
            boxes.answer(answer);
            c.leave();
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, asked.text);
            EXPECT_EQ(boxes.shown[0].flags, asked.flags);
            EXPECT_EQ(boxes.shown[0].title, asked.title);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(openedfrmmulti() != nullptr && openedfrmmulti()->isVisible(), answer == mb::No);
        }
    }
}

TEST_F(Combined, StudentsMergeByIdInPanelOrder)
{
    // The classes in slots 4, 2 and 5; the panels take them in the order 2, 4, 5 ... and 4, 2, 5.
    openinto(4, folder + "/school.1.TLK");
    openinto(2, folder + "/school.2.TLK");
    openinto(5, folder + "/school.3.TLK");
    MergedStudents m = mergestudents({4, 2, 5}, 68);
    EXPECT_EQ(m.reportlist, (std::vector<Text>{"", "1//4//1//2//1//5//AB100", "2//4//2//2//CB200",
                                               "3//4//ED300", "2//5//GF400"}));
    ASSERT_EQ(m.lines.size(), 4u);
    EXPECT_EQ(m.lines[0].text, "Adams, Bea");
    EXPECT_EQ(m.lines[3].text, "Fox, Gil");
    EXPECT_EQ(m.lines[3].number, 4);
    // The second class first: its IDs as stored until a later class joins them.
    m = mergestudents({2, 5, 4}, 73);
    EXPECT_EQ(m.reportlist, (std::vector<Text>{"", "1//2//1//5//1//4//AB100", "2//2//2//4//CB200",
                                               "2//5//GF400", "3//4//ED300"}));
    EXPECT_EQ(m.lines[0].text, "AB100");
    EXPECT_EQ(m.lines[1].text, "cb200");
    // A student alone in one class: one group; blanks around an ID do not part it from its match.
    classes[2].students[1].id = "  ab100 ";
    m = mergestudents({4, 2}, 68);
    EXPECT_EQ(m.reportlist[1], "1//4//1//2//  AB100 ");
    m = mergestudents({5}, 68);
    EXPECT_EQ(m.reportlist, (std::vector<Text>{"", "1//5//Ab100", "2//5//GF400"}));
    keepentries(m, {2, 9, 1});
    EXPECT_EQ(m.reportlist, (std::vector<Text>{"", "2//5//GF400", "1//5//Ab100"}));
}

TEST_F(Combined, TheTwoRefusalsWordForWord)
{
    openschool();
    frmmulti& w = portal();
    EXPECT_EQ(w.windowTitle(), "Combined Classes Report Portal");
    ASSERT_EQ(w.Listfiles->ListCount(), 3);
    EXPECT_EQ(w.Listfiles->List(0), "SCHOOL.1.TLK");
    auto m = modal();
    tickclasses(w, {2});
    EXPECT_EQ(w.labelclass[1]->text(), "SCHOOL.2");
    w.preview->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "You must choose at least 2 CLASSES for your Combined Classes Report.  If you only "
              "want a single class report, use Print Student Records from the Print Menu.");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly | mb::Critical);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(runstate, 2);
    EXPECT_TRUE(m.shown.empty());  // nothing more: no title prompt
    EXPECT_EQ(previews, 0);

    // Two ticked, but one closed since the portal listed it: one class to report on.
    tickclasses(w, {3});
    const ClassRec third = classes[3];
    classes[3].inuse = 0;
    boxes.shown.clear();
    w.preview->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("You must choose at least 2 CLASSES"));
    classes[3] = third;

    // Two classes, some students, none chosen.
    w.somestud->click();
    boxes.shown.clear();
    {
        auto none = modal([](frmstudents& p) { click(p, "finished"); });
        w.print->click();
        EXPECT_EQ(none.shown, std::vector<QString>{"frmstudents"});
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Choose the NAME of the student whose record you wish to print.");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly | mb::Critical);
    EXPECT_EQ(runstate, 2);
    EXPECT_FALSE(printer().jobopen());

    // The exit question; No keeps the portal.
    boxes.answer(mb::No);
    w.cmdCancel->click();
    EXPECT_EQ(boxes.shown.back().text, "Do you want to exit the Combined Classes Report Portal?");
    EXPECT_EQ(boxes.shown.back().flags, mb::YesNo);
    EXPECT_EQ(openedfrmmulti(), &w);
}

TEST_F(Combined, PanelsFollowTheOrderOfTicking)
{
    openschool();
    frmmulti& w = portal();
    tickclasses(w, {1, 2});
    frmmulti::tick(w.Listfiles, 0, false);  // the first class out: its panel is free
    EXPECT_FALSE(w.List1[1]->isVisibleTo(&w));
    tickclasses(w, {3});
    tickclasses(w, {1});
    EXPECT_EQ(w.panelslot, (std::array<int, 7>{0, 3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(w.labelclass[1]->text(), "SCHOOL.3");
    EXPECT_EQ(w.List1[2]->List(1), "Final Exam with a very long title that runs past");
    EXPECT_EQ(w.List2[2]->ListCount(), 2);
    // The options turn their frames on and off.
    EXPECT_FALSE(w.Frame3->isVisibleTo(&w));
    w.grades->click();
    EXPECT_TRUE(w.Frame3->isVisibleTo(&w));
    EXPECT_TRUE(w.avgerage->isVisibleTo(&w));
    w.attandance->click();
    EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
    w.comment->click();
    EXPECT_TRUE(w.allcomment->isVisibleTo(&w));
    w.comment->click();
    EXPECT_FALSE(w.allcomment->isVisibleTo(&w));

    auto m = modal();
    w.preview->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(w.choice().classslots, (std::vector<Integer>{3, 2, 1}));
    // Groups in panel order: class 3, then 2, then 1; Fox (class 3 only) is the second entry.
    EXPECT_EQ(w.merged().reportlist,
              (std::vector<Text>{"", "1//3//1//2//1//1//AB100", "2//3//GF400",
                                 "2//2//2//1//CB200", "3//1//ED300"}));
    EXPECT_EQ(pagearg1[0], 4);
    EXPECT_EQ(studentsout, 4);
}

// The class list and the panels' title and period lists go on from the entry whose box was
// clicked: a click on SCHOOL.1.TLK's box, Down and Space tick SCHOOL.2.TLK beside it; in its
// panel a click on the first title's box, Down and Space tick both titles, and after clicks on
// both periods' boxes Space unticks the second. The report then reads the classes, titles and
// periods so ticked.
TEST_F(Combined, AClickedBoxIsWhereTheKeysGoOn)
{
    openschool();
    frmmulti& w = portal();
    ASSERT_TRUE(twtest::activate(&w));
    const auto box = [](ListBox* l, int i) { twtest::clickbox(l, l->model()->index(i, 0)); };
    const auto ticks = [](const ListBox* l) {
        std::string t;
        for (int i = 0; i < l->ListCount(); ++i) {
            t += l->item(i)->checkState() == Qt::Checked ? 'x' : '.';
        }
        return t;
    };
    box(w.Listfiles, 0);
    twtest::press(Qt::Key_Down);
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(ticks(w.Listfiles), "xx.");
    ASSERT_EQ(w.panelslot, (std::array<int, 7>{0, 1, 2, 0, 0, 0, 0}));
    QTest::mouseClick(w.grades, Qt::LeftButton);
    QTest::mouseClick(w.attandance, Qt::LeftButton);
    ASSERT_EQ(w.List1[2]->ListCount(), 2);
    ASSERT_EQ(w.List2[2]->ListCount(), 2);
    box(w.List1[2], 0);
    twtest::press(Qt::Key_Down);
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(ticks(w.List1[2]), "xx");
    box(w.List2[2], 0);
    box(w.List2[2], 1);
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(ticks(w.List2[2]), "x.");
    EXPECT_EQ(ticks(w.List1[1]), "..");
    EXPECT_EQ(ticks(w.List2[1]), ".");
    EXPECT_TRUE(boxes.shown.empty());

    auto m = modal();
    QTest::mouseClick(w.preview, Qt::LeftButton);
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(w.choice().classslots, (std::vector<Integer>{1, 2}));
    EXPECT_EQ(w.choice().chosenitems[2], (std::vector<Integer>{2, 1, 2}));
    EXPECT_EQ(w.choice().chosenperiods[2], (std::vector<Integer>{1, 1}));
    EXPECT_EQ(w.choice().chosenitems[1], (std::vector<Integer>{0}));
    std::string text;
    reporttext(w, text);
    for (const char* shown : {"Essay One", "Final Exam", "Term 1"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    }
    for (const char* left : {"Term 2", "Cell Quiz", "Quarter 1", "Art Studio", "Portfolio"}) {
        EXPECT_EQ(text.find(left), std::string::npos) << left;
    }
}

// A title ticked in a panel stays ticked on its own title while the class's titles change behind
// the portal: the report takes it where it stands now, and leaves it out once it is deleted.
TEST_F(Combined, ATickedTitleIsTakenWhereItStandsNow)
{
    const auto erasetitle = [](ClassRec& c, int t) {
        c.titles.erase(c.titles.begin() + t);
        for (int s = 1; s <= c.nstudents; ++s) {
            auto& g = c.students[static_cast<std::size_t>(s)].grades;
            g.erase(g.begin() + t);
        }
        --c.ntitles;
    };
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;  // done to SCHOOL.2 with Final Exam ticked
        std::vector<Integer> items;             // its chosen titles
        bool printed;                           // Final Exam in the report
    } cases[] = {
        {"an earlier title deleted", [&](ClassRec& c) { erasetitle(c, 1); }, {1, 1}, true},
        {"the ticked title deleted", [&](ClassRec& c) { erasetitle(c, 2); }, {0}, false},
        {"a title added before it",
         [](ClassRec& c) {
             GradeTitleRec g = c.titles[1];
             g.row = RowId();
             g.title = "Pop Quiz";
             c.titles.insert(c.titles.begin() + 1, g);
             for (int s = 1; s <= c.nstudents; ++s) {
                 auto& m = c.students[static_cast<std::size_t>(s)].grades;
                 m.insert(m.begin() + 1, "77");
             }
             ++c.ntitles;
         },
         {1, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openschool();
        frmmulti& w = portal();
        tickclasses(w, {1, 2});
        w.grades->click();
        ASSERT_EQ(w.panelslot[2], 2);
        ASSERT_EQ(w.List1[2]->List(1), "Final Exam with a very long title that runs past");
        frmmulti::tick(w.List1[2], 1, true);
        c.change(classes[2]);
        auto m = modal();
        w.preview->click();
        ASSERT_EQ(previews, 1);
        EXPECT_EQ(w.choice().chosenitems[2], c.items);
        std::string text;
        reporttext(w, text);
        EXPECT_EQ(text.find("Final Exam") != std::string::npos, c.printed) << text;
        for (const char* other : {"Essay One", "Pop Quiz"}) {
            EXPECT_EQ(text.find(other), std::string::npos) << other;
        }
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        previews = 0;
    }
}

TEST_F(Combined, SomeStudentsComeInThePickersOrder)
{
    openschool();
    frmmulti& w = portal();
    tickclasses(w, {1, 2, 3});
    w.somestud->click();
    std::vector<std::string> offered;
    auto m = modal([&](frmstudents& p) {
        auto* org = p.findChild<ListBox*>("orglist");
        for (int i = 0; i < org->ListCount(); ++i) {
            offered.push_back(org->List(i).toStdString());
        }
        // Fox and Diaz chosen; the chosen list keeps its own (sorted) order.
        for (int i = 0; i < org->ListCount(); ++i) {
            org->item(i)->setSelected(org->List(i) == "Fox, Gil" || org->List(i) == "Diaz, Eva");
        }
        click(p, "enter");
        click(p, "finished");
    });
    w.preview->click();
    EXPECT_EQ(offered, (std::vector<std::string>{"Adams, Bea", "Baker, Carl", "Diaz, Eva", "Fox, Gil"}));
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(w.merged().reportlist, (std::vector<Text>{"", "3//1//ED300", "2//3//GF400"}));
    EXPECT_EQ(w.entrycount, 2);
    const std::shared_ptr<ReportRun> run = currentrun();
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pagecount(), 2);
    EXPECT_EQ(run->pages[1].student, 1);
    EXPECT_EQ(run->pages[2].student, 2);
}

TEST_F(Combined, PrintsOneReportPerStudentToAPdfFile)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    openschool();
    frmmulti& w = portal();
    tickclasses(w, {1, 2, 3});
    tickeverything(w);
    const std::string pdf = tmp.file("combined.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    printer().setFontSize(11);
    printer().setOrientation(orientportrait);
    auto m = modal();
    w.print->click();
    EXPECT_FALSE(printer().jobopen());
    EXPECT_EQ(printer().FontSize(), 11);  // the printer as it was before the run
    EXPECT_EQ(printer().Orientation(), orientportrait);
    const std::shared_ptr<ReportRun> run = w.lastrun();
    ASSERT_TRUE(run);
    const std::vector<QString> pages = pdfpages(pdf);
    ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
    // Each page carries the header of its student and that student's classes only.
    const char* names[] = {"", "Report for Adams, Bea ab100", "Report for Baker, Carl CB200",
                           "Report for Diaz, Eva ED300", "Report for Fox, Gil GF400"};
    std::vector<int> seen;
    for (int n = 1; n <= run->pagecount(); ++n) {
        const QString& text = pages[static_cast<std::size_t>(n - 1)];
        const Integer student = run->pages[static_cast<std::size_t>(n)].student;
        EXPECT_TRUE(text.contains(names[student])) << n;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(n))) << n;
        if (seen.empty() || seen.back() != student) {
            seen.push_back(student);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    QString all;
    for (const QString& p : pages) {
        all += p;
    }
    // The overall unweighted averages: letters at their own class's value, NEW/ABS/EXC left out.
    // (pdftotext gives runs of blanks as one.)
    for (const char* avg : {"91.00", "55.17", "0.00", "85.00"}) {
        EXPECT_TRUE(all.contains(QRegularExpression(
            QStringLiteral("Overall Unweighted Average of Above Grades :\\s+%1\\n").arg(avg))))
            << avg;
    }
    EXPECT_TRUE(all.contains("TEACHER: Ms. Joan Park")) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression("Class:\\s+SCHOOL\\.2\\.TLK")));
    EXPECT_TRUE(all.contains("Parent's Signature"));
    // Adams's classes in panel order on her pages.
    const int biology = all.indexOf("Biology 9"), art = all.indexOf("Art Studio");
    EXPECT_TRUE(biology >= 0 && art > biology);

    // The same run as a text file.
    opcode = 16;
    const std::string txt = tmp.file("combined.txt");
    ASSERT_TRUE(writereport(*run, txt, 1));
    EXPECT_EQ(twtest::slurp(txt), twtest::slurp(folder + "/school.30.68.txt"));
}

// Every NAME.30.MODE.txt in tests/fixtures/combined: the classes NAME.1.TLK, NAME.2.TLK, ... open
// in display mode MODE, ticked in that order with every title, period and option (the overall
// comment "Keep up the good work."), all students, counted as Preview counts; the text file of
// the run must be the expected file byte for byte.
TEST_F(Combined, EveryExpectedFileOfTheFixtures)
{
    twtest::TempDir tmp;
    const std::regex expected(R"(^(.+)\.30\.(\d+)\.txt$)");
    int checked = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::smatch m;
        const std::string leaf = e.path().filename().string();
        if (!std::regex_match(leaf, m, expected)) {
            continue;
        }
        SCOPED_TRACE(leaf);
        emptytable();
        int n = 0;
        while (fs::exists(folder + "/" + m[1].str() + "." + std::to_string(n + 1) + ".TLK")) {
            ++n;
            openinto(n, folder + "/" + m[1].str() + "." + std::to_string(n) + ".TLK");
        }
        ASSERT_GE(n, 2);
        nameid = static_cast<Integer>(std::stoi(m[2].str()));
        for (int k = 1; k <= n; ++k) {
            curclass = static_cast<Integer>(k);
            sortstudents();
        }
        auto* w = new frmmulti;
        for (int k = 1; k <= n; ++k) {
            frmmulti::tick(w->Listfiles, k - 1, true);
        }
        tickeverything(*w);
        auto prompt = modal();
        w->preview->click();
        const std::shared_ptr<ReportRun> run = w->lastrun();
        ASSERT_TRUE(run);
        opcode = 16;
        const std::string out = tmp.file(leaf);
        ASSERT_TRUE(writereport(*run, out, 1));
        EXPECT_EQ(twtest::slurp(out), twtest::slurp(e.path().string()));
        w->close();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(boxes.shown.empty());
}

// IDs are only text: one holding "//", or none at all, never joins another student's class
// groups to a report, and no class group is read out of an ID. Three classes, one title each;
// every mark names its own class and student.
TEST_F(Combined, IdsWithSlashesOrNoneNeverMixStudents)
{
    struct Who {
        const char* name;
        const char* id;
    };
    const std::vector<std::vector<Who>> rosters = {
        {{"Ann", "2//2//"}, {"Bob", "x//y"}, {"Cy", "//"}, {"Di", ""}},
        {{"Dan", "7"}, {"Eve", "X//Y"}, {"Fay", "  "}, {"Gus", "9"}},
        {{"Hal", "//"}, {"Ida", ""}, {"Jo", "/"}},
    };
    for (std::size_t k = 0; k < rosters.size(); ++k) {
        const int slot = static_cast<int>(k) + 1;
        ClassRec c = twtest::makeclass(static_cast<int>(rosters[k].size()), 1, 0, 0, 0,
                                       static_cast<unsigned>(slot));
        for (std::size_t j = 1; j <= rosters[k].size(); ++j) {
            StudentRec& s = c.students[j];
            s.lastname = rosters[k][j - 1].name;
            s.firstname = "Pat";
            s.id = rosters[k][j - 1].id;
            s.grades[1] = "m" + std::to_string(slot) + std::to_string(j);
        }
        putclass(slot, std::move(c), "/data/C" + std::to_string(slot) + ".TLK");
    }
    // The groups (position, slot) each report must have: same IDs alike in letter case join;
    // a blank ID joins nobody.
    const std::vector<std::pair<const char*, std::vector<std::pair<int, int>>>> expected = {
        {"Ann", {{1, 1}}},         {"Bob", {{2, 1}, {2, 2}}}, {"Cy", {{3, 1}, {1, 3}}},
        {"Di", {{4, 1}}},          {"Dan", {{1, 2}}},         {"Fay", {{3, 2}}},
        {"Gus", {{4, 2}}},         {"Ida", {{2, 3}}},         {"Jo", {{3, 3}}},
    };
    frmmulti& w = portal();
    tickclasses(w, {1, 2, 3});
    for (int k = 1; k <= 3; ++k) {
        frmmulti::tick(w.List1[k], 0, true);
    }
    w.grades->click();
    w.classname->click();
    nameid = 57;
    auto m = modal();
    w.preview->click();
    const std::vector<Text>& list = w.merged().reportlist;
    ASSERT_EQ(list.size(), expected.size() + 1);
    for (std::size_t e = 1; e < list.size(); ++e) {
        SCOPED_TRACE(list[e]);
        const auto& groups = expected[e - 1].second;
        // As the report reads an entry: its count of groups, then group by group.
        ASSERT_EQ(countgroups(list[e]), static_cast<int>(groups.size()));
        Text rest = list[e];
        for (const auto& [position, slot] : groups) {
            Integer j = 0, s = 0;
            splitentry(j, s, rest);
            EXPECT_EQ(j, position);
            EXPECT_EQ(s, slot);
        }
    }
    // The report itself: each student's section holds his own marks, one rule per group.
    std::string text;
    ASSERT_NO_FATAL_FAILURE(reporttext(w, text));
    const std::regex report(" Report for ([A-Za-z]+), Pat");
    const std::regex mark("\\bm[0-9][0-9]\\b");
    std::vector<std::string> sections;
    for (std::size_t at = text.find(" Report for "); at != std::string::npos;) {
        const std::size_t next = text.find(" Report for ", at + 1);
        sections.push_back(text.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    ASSERT_EQ(sections.size(), expected.size());
    for (std::size_t e = 0; e < sections.size(); ++e) {
        const std::string& sec = sections[e];
        std::smatch who;
        ASSERT_TRUE(std::regex_search(sec, who, report)) << sec;
        EXPECT_EQ(who[1].str(), expected[e].first);
        std::vector<std::string> marks, own;
        for (auto it = std::sregex_iterator(sec.begin(), sec.end(), mark); it != std::sregex_iterator(); ++it) {
            marks.push_back(it->str());
        }
        for (const auto& [position, slot] : expected[e].second) {
            own.push_back("m" + std::to_string(slot) + std::to_string(position));
        }
        EXPECT_EQ(marks, own) << sec;
        int rules = 0;
        for (std::size_t p = sec.find(std::string(80, '_')); p != std::string::npos;
             p = sec.find(std::string(80, '_'), p + 80)) {
            ++rules;
        }
        EXPECT_EQ(rules, static_cast<int>(expected[e].second.size())) << sec;
        EXPECT_EQ(sec.find("Class:  \r\n"), std::string::npos) << "a class group without a class";
    }
}

// Class files named outside ASCII: the portal's list and panels show the names as the teacher
// gave them, the title prompt proposes what a report can print of the name, and the report's
// "Class:" line writes it in capitals in windows-1252, a letter the code page lacks as "?",
// never the path's UTF-8 bytes.
TEST_F(Combined, ClassFileNamesOutsideAscii)
{
    const char* paths[] = {"/home/t/No\u00ebl \u0141\u00f3d\u017a.TLK", "/data/\u00c9conomie & <Co>.TLK"};
    for (int slot = 1; slot <= 2; ++slot) {
        ClassRec c = twtest::makeclass(2, 1, 0, 0, 0, static_cast<unsigned>(slot));
        c.description.clear();  // the report names the class by its file
        c.students[1].id = "A1";
        c.students[2].id = "B2";
        putclass(slot, std::move(c), paths[slot - 1]);
    }
    frmmulti& w = portal();
    ASSERT_EQ(w.Listfiles->ListCount(), 2);
    EXPECT_EQ(w.Listfiles->List(0), QString::fromUtf8("NO\u00cbL \u0141\u00d3D\u0179.TLK"));
    EXPECT_EQ(w.Listfiles->List(1), QString::fromUtf8("\u00c9CONOMIE & <CO>.TLK"));
    tickclasses(w, {1, 2});
    EXPECT_EQ(w.labelclass[1]->text(), QString::fromUtf8("NO\u00cbL \u0141\u00d3D\u0179"));
    EXPECT_EQ(w.attlabel[2]->text(), QString::fromUtf8("\u00c9CONOMIE & <CO>"));
    w.classname->click();
    curclass = 2;  // the title proposed is the report's first class's, not the class in front's
    QString proposed;
    ScriptedModal prompt([&proposed](QDialog& d) {
        if (auto* t = d.findChild<QLineEdit*>("Text1")) {
            proposed = t->text();
        }
        click(d, "continue");
    });
    const std::size_t before = boxes.shown.size();
    w.preview->click();
    // The title prints in windows-1252: the prompt proposes what a report can print of the name
    // and says what it left out, never "?".
    EXPECT_EQ(proposed, QString::fromUtf8("No\u00ebl \u00f3d"));
    EXPECT_EQ(msgtext, "No\xebl \xf3" "d");
    ASSERT_EQ(boxes.shown.size(), before + 1);
    EXPECT_TRUE(boxes.shown[before].text.startsWith(
        QString::fromUtf8("The characters \"\u0141\", \"\u017a\" cannot be kept in a report and were left out.")))
        << boxes.shown[before].text.toStdString();
    std::string text;
    ASSERT_NO_FATAL_FAILURE(reporttext(w, text));
    EXPECT_NE(text.find("Class:  \xc9" "CONOMIE & <CO>.TLK\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Class:  NO\xcbL ?\xd3" "D?.TLK\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\xc3'), std::string::npos) << "UTF-8 bytes in a windows-1252 file";
}

// A class file name that looks like markup shows in the panels as named, its tags and all.
TEST_F(Combined, ClassFileNamesThatLookLikeMarkup)
{
    const char* paths[] = {"/data/<b>Bold.TLK", "/data/<i>Two &amp; more.TLK"};
    for (int slot = 1; slot <= 2; ++slot) {
        putclass(slot, twtest::makeclass(2, 1, 0, 0, 0, static_cast<unsigned>(slot)), paths[slot - 1]);
    }
    frmmulti& w = portal();
    tickclasses(w, {1, 2});
    EXPECT_EQ(twtest::labelshows(w.labelclass[1]), "<B>BOLD");
    EXPECT_EQ(twtest::labelshows(w.labelclass[2]), "<I>TWO &AMP; MORE");
    EXPECT_EQ(twtest::labelshows(w.attlabel[1]), "<B>BOLD");
    EXPECT_EQ(twtest::labelshows(w.attlabel[2]), "<I>TWO &AMP; MORE");
}

// A listed class whose periods changed: its panels show its titles and periods as they are now
// at once, each tick on its own title or period, and the report takes those. (The titles follow
// the class window's own commands in combinedbeside_test.cpp; here the periods are changed on the
// class itself, as no test command of the class window deletes or moves a period.)
TEST_F(Combined, PanelsFollowTheirClassWithTheirTicks)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;  // done to SCHOOL.2 with its second title and period ticked
        std::vector<int> titleticks;            // the entries ticked in its panel after the change
        std::vector<int> periodticks;
    } cases[] = {
        {"the first period deleted",
         [](ClassRec& c) {
             c.periods.erase(c.periods.begin() + 1);
             for (int s = 1; s <= c.nstudents; ++s) {
                 StudentRec& st = c.students[static_cast<std::size_t>(s)];
                 st.absences.erase(st.absences.begin() + 1);
                 st.lates.erase(st.lates.begin() + 1);
             }
             --c.nperiods;
         },
         {1}, {0}},
        {"the first two periods swapped",
         [](ClassRec& c) {
             std::swap(c.periods[1], c.periods[2]);
             for (int s = 1; s <= c.nstudents; ++s) {
                 StudentRec& st = c.students[static_cast<std::size_t>(s)];
                 std::swap(st.absences[1], st.absences[2]);
                 std::swap(st.lates[1], st.lates[2]);
             }
         },
         {1}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openschool();
        frmmulti& w = portal();
        tickclasses(w, {1, 2});
        w.grades->click();
        w.attandance->click();
        ASSERT_EQ(w.panelslot[2], 2);
        ASSERT_GE(w.List1[2]->ListCount(), 2);
        ASSERT_GE(w.List2[2]->ListCount(), 2);
        frmmulti::tick(w.List1[2], 1, true);
        frmmulti::tick(w.List2[2], 1, true);
        c.change(classes[2]);
        announceclasschange(2);

        const ClassRec& now = classes[2];
        ASSERT_EQ(w.List1[2]->ListCount(), now.ntitles);
        ASSERT_EQ(w.List2[2]->ListCount(), now.nperiods);
        std::vector<int> titles, periods;
        for (int i = 0; i < w.List1[2]->ListCount(); ++i) {
            EXPECT_EQ(w.List1[2]->List(i), fromclass(trim(now.titles[static_cast<std::size_t>(i + 1)].title)));
            if (w.List1[2]->item(i)->checkState() == Qt::Checked) {
                titles.push_back(i);
            }
        }
        for (int i = 0; i < w.List2[2]->ListCount(); ++i) {
            EXPECT_EQ(w.List2[2]->List(i), fromclass(trim(now.periods[static_cast<std::size_t>(i + 1)].title)));
            if (w.List2[2]->item(i)->checkState() == Qt::Checked) {
                periods.push_back(i);
            }
        }
        EXPECT_EQ(titles, c.titleticks);
        EXPECT_EQ(periods, c.periodticks);
        auto m = modal();
        w.preview->click();
        ASSERT_EQ(previews, 1);
        EXPECT_EQ(w.choice().chosenitems[2], (std::vector<Integer>{1, static_cast<Integer>(c.titleticks[0] + 1)}));
        EXPECT_EQ(w.choice().chosenperiods[2], (std::vector<Integer>{1, static_cast<Integer>(c.periodticks[0] + 1)}));
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        previews = 0;
    }
}
