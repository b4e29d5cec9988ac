// The report text writers against tests/fixtures/reports. For every NAME.TLK there and every
// NAME.CODE.MODE.txt or NAME.CODE.MODE.OPTS.txt beside it, the class is opened in display mode
// MODE, the report selection portal is set as a teacher sets it (report CODE, the boxes OPTS
// names), the run is counted through the dispatcher as Preview counts it, and the text file
// saved from the run must be the expected file byte for byte. Any file dropped in is checked.
//
// OPTS, one letter an option (no letters: every box clear):
//   a Att. Summary          c Comments           p Print Code Details    s School
//   t Teacher               o OverAll Comment with "Keep up the good work."
//   g Parent Sig.           y "By Type - All" for reports 12 and 13 (else "None")
//   T roll book "By Type - All"    D roll book "By Date - ALL" (else "None")
//   H L N one-grade order "Rank - High to Low", "Rank - Low to High", "None"
// Per-student reports write the first student of the roster, as "Current student only" on
// page 1 does; report 10 reports grade title 1, report 9 summary period 1; report 8 covers the
// months from the class's first day to its last; the roll book's name option follows MODE.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "core/marks.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintall.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

using Option = uitest::PortalOption;
const auto& options = uitest::portaloptions;

template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << "no control " << name;
    return c;
}

void tick(QWidget& w, const char* name, bool on = true)
{
    if (auto* b = child<QAbstractButton>(w, name)) {
        b->setChecked(on);
    }
}

// The month and year of a day-list date.
void monthof(Date d, Integer& month, Integer& year)
{
    const QDate q = QDate(1899, 12, 30).addDays(static_cast<qint64>(d));
    month = static_cast<Integer>(q.month());
    year = static_cast<Integer>(q.year());
}

// The portal's choice for report `code` with the options `opts`, as a teacher makes it.
ReportChoice choose(Integer code, Integer mode, const std::string& opts)
{
    const Option& o = options.at(code);
    printmode = static_cast<Integer>(o.tab);
    frmprintall w;
    w.TabStrip1->setCurrentIndex(o.tab - 1);
    tick(w, o.name);
    const auto has = [&](char c) { return opts.find(c) != std::string::npos; };
    tick(w, "attendance", has('a'));
    tick(w, "attendance1", has('a'));
    tick(w, "comments", has('c'));
    tick(w, "comment1", has('c'));
    tick(w, "printcode", has('p'));
    tick(w, "school", has('s'));
    tick(w, "teacher", has('t'));
    tick(w, "overallcomment", has('o'));
    w.overall->setText(has('o') ? QStringLiteral("Keep up the good work.") : QString());
    tick(w, "parentsig", has('g'));
    tick(w, has('y') && (code == 12 || code == 13) ? "sort2" : "sort1");
    tick(w, has('T') ? "all_type" : has('D') ? "all_date" : "sort_None");
    tick(w, has('H') ? "highlow" : has('L') ? "lowhigh" : "none");
    const std::map<Integer, const char*> names = {
        {73, "rollid"}, {57, "rollname"}, {68, "rollboth"}, {82, "rollidname"}};
    tick(w, names.at(mode));
    if (code == 10 && w.lsttitle->count() > 0) {
        w.lsttitle->setCurrentRow(0);
    }
    if (code == 9 && w.lstatt->count() > 0) {
        w.lstatt->setCurrentRow(0);
    }
    const ClassRec& c = classes[curclass];
    if (code == 8 && c.ndays > 0) {
        monthof(c.days[1].daydate, w.frommonth, w.fromyear);
        monthof(c.days[static_cast<std::size_t>(c.ndays)].daydate, w.tomonth, w.toyear);
    }
    ReportChoice choice = w.choice();
    // Every student is chosen; the file is written for the first.
    choice.chosen.clear();
    for (int i = 1; i <= c.nstudents; ++i) {
        choice.chosen.push_back(studentkey(c, i));
    }
    w.close();
    return choice;
}

}  // namespace

TEST(ReportFixtures, EveryTextWriterWritesItsExpectedFile)
{
    const fs::path folder = fs::path(TW_FIXTURES) / "reports";
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    defaultvalues();  // the letter tables the program builds at start
    setshortdateformat(QStringLiteral("M/d/yyyy"));
    const std::regex expected(R"(^(.+)\.(\d+)\.(\d+)(\.([A-Za-z]+))?\.txt$)");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    int checked = 0;
    for (const fs::path& file : files) {
        std::smatch m;
        const std::string leaf = file.filename().string();
        if (!std::regex_match(leaf, m, expected)) {
            continue;
        }
        SCOPED_TRACE(leaf);
        const fs::path tlk = folder / (m[1].str() + ".TLK");
        const Integer code = static_cast<Integer>(std::stoi(m[2].str()));
        const Integer mode = static_cast<Integer>(std::stoi(m[3].str()));
        const std::string opts = m[5].str();
        ASSERT_TRUE(fs::exists(tlk)) << "no class file " << tlk;
        ASSERT_TRUE(options.count(code)) << "no option runs report " << code;
        reporttest::resetprinting();
        ASSERT_TRUE(reporttest::openclass(tlk.string()));
        nameid = mode;
        totalpoints = 0;
        const ReportChoice choice = choose(code, mode, opts);
        ASSERT_EQ(choice.option, code);
        ASSERT_TRUE(reportbuilt(code)) << "no report " << code;
        opcode = 91;
        runstate = 1;
        const std::shared_ptr<ReportRun> run = countchoice(choice);
        ASSERT_TRUE(run) << "the run was refused";
        // A per-student report: "Current student only" on page 1.
        opcode = perstudent(code) ? 15 : 91;
        const std::string out = tmp.path() + "/" + leaf;
        ASSERT_TRUE(writereport(*run, out, 1));
        EXPECT_EQ(twtest::slurp(out), twtest::slurp(file.string()));
        ++checked;
    }
    resetuserlocale();
    EXPECT_GT(checked, 0) << "no expected files in " << folder;
    EXPECT_TRUE(boxes.shown.empty());
}
