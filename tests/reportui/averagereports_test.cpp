// The grade reports from the class window: Print > Print Computed Averages reaches the selection
// portal on its Computed Average tab through the grading-settings summary, and the average
// reports show the averages and letters the on-screen averages window shows, for every grading
// method.
#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/sorting.h"
#include "core/text.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/gradingwintest.h"
#include "gradingwin/openers.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/fullgrades.h"
#include "reportengine/reporttest.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "reportui/install.h"
#include "uitest.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

// SetUp adds the print portal and the preview to the test openers, installs the report UI portals
// and resets printing. TearDown closes either window if left open. It then flushes deferred
// deletes so those widgets are destroyed before the base class tears down.
class GradeReportsUi : public twtest::GradingWinTest {
protected:
    void SetUp() override
    {
        GradingWinTest::SetUp();
        installreportuiportals();
        openers.insert("frmprintall");
        openers.insert("frmprintpre");
        reporttest::resetprinting();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmprintall*>(w) || qobject_cast<frmprintpre*>(w)) {
                w->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GradingWinTest::TearDown();
    }
};

// Returns the first visible print portal, or null if none is shown.
frmprintall* shownportal()
{
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<frmprintall*>(t); p && p->isVisible()) {
            return p;
        }
    }
    return nullptr;
}

// What a student's average block shows: the average (and, for the points methods, the points
// earned and possible) and the letter text, trimmed.
struct Shown {
    QString earned, possible;
    Currency average;
    QString letter;
    // The defaulted comparison covers all four fields, so whole maps of Shown can be compared with
    // EXPECT_EQ. operator<< lets gtest print any mismatch.
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Shown& s)
{
    return o << s.earned.toStdString() << "/" << s.possible.toStdString() << " "
             << shorttext(s.average) << " [" << s.letter.toStdString() << "]";
}

// The text is trimmed and parsed as a double; text that is not a number becomes 0.
Currency decimal(const QString& s) { return Currency::fromDouble(s.trimmed().toDouble()); }

// The report's two lines: "AVERAGE IS: 87.5" or "TOTAL POINTS: 432.50/ 450  AVERAGE = 96.11",
// then "ROUNDED AVERAGE/GRADE: ...".
void readline(const QString& line, Shown& s)
{
    // "TOTAL POINTS: 432.50/ 450  AVERAGE = 96.11" gives earned "432.50", possible "450" and
    // average 96.11. Any other line leaves s unchanged.
    static const QRegularExpression weights("^AVERAGE IS: (.*)$");
    static const QRegularExpression points("^TOTAL POINTS: ([^/]*)/(.*)  AVERAGE = (.*)$");
    if (auto m = weights.match(line); m.hasMatch()) {
        s.average = decimal(m.captured(1));
    } else if (auto m = points.match(line); m.hasMatch()) {
        s.earned = m.captured(1).trimmed();
        s.possible = m.captured(2).trimmed();
        s.average = decimal(m.captured(3));
    } else if (line.startsWith("ROUNDED AVERAGE/GRADE: ")) {
        // 23 is the length of "ROUNDED AVERAGE/GRADE: ".
        s.letter = line.mid(23).trimmed();
    }
}

// The blocks of the drawn pages of a run, by student (the page's student, or the student whose
// name line came last).
std::map<QString, Shown> drawn(const ReportRun& run, bool perstudentpages)
{
    // Name lines map to IDs. For per-student pages the ID comes from the page's student; otherwise
    // it switches each time a text equals a name line. Text drawn before the first name is skipped
    // because id is still empty.
    std::map<QString, Shown> out;
    const ClassRec& c = *run.snap.cls;
    std::map<QString, QString> ids;  // name line -> ID
    for (int i = 1; i <= c.nstudents; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        ids[fromclass(studentname(s, 68))] =
            fromclass(trim(s.id));
    }
    for (int k = 1; k <= run.pagecount(); ++k) {
        RecordingTarget t;
        printpage(run, t, static_cast<Integer>(k));
        QString id;
        if (perstudentpages) {
            id = fromclass(trim(c.students[static_cast<std::size_t>(run.pages[static_cast<std::size_t>(k)].student)].id));
        }
        for (const auto& op : t.ops) {
            if (op.kind != RecordingTarget::TextOp) {
                continue;
            }
            if (!perstudentpages && ids.count(op.text)) {
                id = ids[op.text];
            }
            if (!id.isEmpty()) {
                readline(op.text, out[id]);
            }
        }
    }
    return out;
}

// The same from the run's text file, every student.
std::map<QString, Shown> written(const ReportRun& run, const std::string& path)
{
    std::map<QString, Shown> out;
    const ClassRec& c = *run.snap.cls;
    // opcode is set to 16 before writereport.
    opcode = 16;
    EXPECT_TRUE(writereport(run, path, 1));
    const QStringList lines = QString::fromStdString(twtest::slurp(path)).split("\r\n");
    QString id;
    for (const QString& line : lines) {
        for (int i = 1; i <= c.nstudents; ++i) {
            const StudentRec& s = c.students[static_cast<std::size_t>(i)];
            const QString name = fromclass(studentname(s, 68));
            // A line equal to a name, or ending in " for " plus a name, makes that student current
            // for the lines after it.
            if (line == name || line.endsWith(" for " + name)) {
                id = fromclass(trim(s.id));
            }
        }
        if (!id.isEmpty()) {
            readline(line, out[id]);
        }
    }
    return out;
}

}  // namespace

// The menu item passes through the settings summary, and that summary's continue leads to the
// portal on tab 3 with the full class checked. With weights 60 and 40, the first student averages
// 80×.6 + 90×.4 = 84. The second, marked ABS on the second item, shows 70.
TEST_F(GradeReportsUi, PrintComputedAveragesOpensThePortalOnItsComputedAverageTab)
{
    ClassRec c = twtest::gradedclass({{"T ", 100, "60"}, {"Q ", 100, "40"}}, {{"80", "90"}, {"70", "ABS"}},
                                     twtest::snap(0));
    Form1* w = open(c);
    ASSERT_TRUE(w);
    {
        ScriptedModal summary([](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                o->continue_->click();
            }
        });
        w->command("mnuprtgrade");
        EXPECT_EQ(summary.shown, std::vector<QString>{"frmoptions"});
    }
    EXPECT_EQ(opcode, 69);
    EXPECT_EQ(printmode, 4);
    frmprintall* portal = shownportal();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->TabStrip1->currentIndex(), 3);
    EXPECT_EQ(portal->TabStrip1->tabText(3), "&Computed Average");
    EXPECT_TRUE(portal->fullclass->isChecked());
    // Preview runs report 11 over the class.
    ScriptedModal prompt(uitest::continueprompt());
    portal->preview->click();
    frmprintpre* pre = openpreview();
    ASSERT_NE(pre, nullptr);
    ASSERT_TRUE(pre->run());
    EXPECT_EQ(pre->run()->snap.reportcode, 11);
    RecordingTarget page;
    printpage(*pre->run(), page, 1);
    const auto texts = reporttest::texts(page);
    for (const char* s : {fullaveragetitle, "AVERAGE IS:  84 ", "AVERAGE IS:  70 ", "WT."}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromLatin1(s)), texts.end()) << s;
    }
}

TEST_F(GradeReportsUi, AverageReportsShowWhatTheAveragesWindowShows)
{
    // The fixtures are sorted so the run order is stable. The flags below confirm that the files
    // together cover all four weighting methods, letter marks, ABS/EXC/NEW/CUT, type "X" items and
    // dropped items.
    const fs::path folder = fs::path(TW_FIXTURES) / "averages";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".TLK") {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 4u);
    std::set<Integer> methods;
    bool letters = false, specials = false, extra = false, drops = false;
    start();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        nameid = 68;
        Form1* w = openfile(file.string());
        ASSERT_TRUE(w);
        const ClassRec& c = classes[curclass];
        methods.insert(c.weightmethod);
        for (int j = 1; j <= c.ntitles; ++j) {
            extra = extra || trim(c.titles[static_cast<std::size_t>(j)].itemtype) == "X";
            drops = drops || trim(c.titles[static_cast<std::size_t>(j)].dropyn) == "Y";
            for (int i = 1; i <= c.nstudents; ++i) {
                const std::string_view m = trim(c.students[static_cast<std::size_t>(i)].grades[static_cast<std::size_t>(j)]);
                letters = letters || m == "A" || m == "B+" || m == "C-" || m == "B" || m == "A-";
                specials = specials || m == "ABS" || m == "EXC" || m == "NEW" || m == "CUT";
            }
        }
        // The averages window, student by student.
        openscrnavg();
        auto* a = find<frmscrnavg>("frmscrnavg");
        ASSERT_TRUE(a);
        std::map<QString, Shown> window;
        for (int line = 0; line < a->lstName->count(); ++line) {
            a->lstName_Click(line);
            Shown s;
            const QString shownavg = a->average->text();
            // For weightmethod 2 and up, the averages window shows "earned/possible  average";
            // otherwise it shows the average alone.
            if (c.weightmethod >= 2) {
                static const QRegularExpression points("^([^/]*)/(.*)  (.*)$");
                auto m = points.match(shownavg);
                ASSERT_TRUE(m.hasMatch()) << shownavg.toStdString();
                s.earned = m.captured(1).trimmed();
                s.possible = m.captured(2).trimmed();
                s.average = decimal(m.captured(3));
            } else {
                s.average = decimal(shownavg);
            }
            s.letter = a->suggrade->text().trimmed();
            window[a->id->text().trimmed()] = s;
        }
        a->close();
        ASSERT_EQ(static_cast<int>(window.size()), c.nstudents);
        // Reports 11, 12 and 18, drawn and written.
        sortstudents();
        std::vector<int> all;
        for (int i = 1; i <= c.nstudents; ++i) {
            all.push_back(i);
        }
        RunChoice choice;
        const std::pair<Integer, std::shared_ptr<ReportRun>> runs[] = {
            {11, runreport(11)},
            {12, reporttest::perstudent(12, choice, all)},
            {18, reporttest::perstudent(18, choice, all)},
        };
        for (const auto& [code, run] : runs) {
            SCOPED_TRACE(code);
            // Both the drawn pages and the written text must match the window's map, keyed by ID.
            EXPECT_EQ(drawn(*run, code != 11), window);
            EXPECT_EQ(written(*run, data.file("report.txt")), window);
        }
        w->closewindow();
    }
    EXPECT_EQ(methods, (std::set<Integer>{0, 1, 2, 3}));
    EXPECT_TRUE(letters && specials && extra && drops);
}
