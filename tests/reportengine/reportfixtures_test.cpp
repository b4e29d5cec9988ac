// The report text writers against tests/fixtures/reports: for every NAME.TLK there and every
// NAME.CODE.MODE.txt beside it, the class is opened, `nameid` set to MODE, the roster sorted as
// a run sorts it, report CODE is run, and its text writer must write the expected file from the
// run byte for byte (a one-student report runs the first student). Any file dropped in is
// checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/msgbox.h"
#include "reporttest.h"
#include "support/tempdir.h"

using namespace tw;
namespace fs = std::filesystem;

TEST(ReportFixtures, EveryTextWriterWritesItsExpectedFile)
{
    const fs::path folder = fs::path(TW_FIXTURES) / "reports";
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
    const std::regex expected(R"(^(.+)\.(\d+)\.(\d+)\.txt$)");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    int checked = 0;
    for (const fs::path& file : files) {
        std::smatch m;
        std::string leaf = file.filename().string();
        if (!std::regex_match(leaf, m, expected)) {
            continue;
        }
        SCOPED_TRACE(leaf);
        const fs::path tlk = folder / (m[1].str() + ".TLK");
        const Integer code = static_cast<Integer>(std::stoi(m[2].str()));
        const Integer mode = static_cast<Integer>(std::stoi(m[3].str()));
        ASSERT_TRUE(fs::exists(tlk)) << "no class file " << tlk;
        ASSERT_TRUE(reporttest::openclass(tlk.string()));
        nameid = mode;
        reportcode = code;
        sortstudents();
        curindex = 1;  // the student of a one-student report
        ASSERT_NE(reportdef(code), nullptr) << "no report " << code;
        // The file is written from the run, as the preview saves it.
        const std::shared_ptr<ReportRun> run = runreport(code);
        const std::string out = tmp.path() + "/" + leaf;
        ASSERT_TRUE(writereport(*run, out, 1));
        EXPECT_EQ(twtest::slurp(out), twtest::slurp(file.string()));
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no expected files in " << folder;
    EXPECT_TRUE(boxes.shown.empty());
}
