// The statistics of one grade title: the figures, the rounding, the passing score and the
// classes of tests/fixtures/stats checked against their worked-out labels.
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include "analysis/stats.h"
#include "analysistest.h"
#include "core/classfile.h"
#include "core/globals.h"
#include "core/records.h"
#include "support/fixturewriter.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

namespace {

// Labels 3..12: present, absent, passed, % passed, failed, % failed, lowest, highest, dev, avg.
struct StatCase {
    const char* name;
    analysistest::TitleSpec title;
    std::vector<std::string> expect;  // labels 3..12, or empty: all labels empty
};

}  // namespace

TEST(Statistics, FiguresOfMarkSets)
{
    // Figures use the population deviation. For 85, 90 and 92 the mean is 89, and the square root
    // of 26/3 gives 2.94. With one pass in eight, 12.5 % shows as 12 and 87.5 % as 88. The average
    // 97/8 = 12.125 shows as 12.12. For 0, 0 and 100 the mean is 33.33 and the deviation is the
    // square root of 2222, which is 47.14. An empty lowpass with a maximum of 50 sets the passing
    // score at 32.5, so 32 fails.
    const StatCase cases[] = {
        {"three passing", marks({"85", "90", "92"}),
         {" 3", " 0", " 3", " 100 %", " 0", " 0 %", " 85", " 92", " 2.94", " 89"}},
        {"two marks", marks({"80", "90"}), {" 2", " 0", " 2", " 100 %", " 0", " 0 %", " 80", " 90", " 5", " 85"}},
        {"deviation below one", marks({"85", "86", "86"}),
         {" 3", " 0", " 3", " 100 %", " 0", " 0 %", " 85", " 86", " .47", " 85.67"}},
        {"two of three pass", marks({"70", "60", "90"}),
         {" 3", " 0", " 2", " 67 %", " 1", " 33 %", " 60", " 90", " 12.47", " 73.33"}},
        {"one of eight: 12.5 rounds to even", marks({"90", "1", "1", "1", "1", "1", "1", "1"}),
         {" 8", " 0", " 1", " 12 %", " 7", " 88 %", " 1", " 90", " 29.43", " 12.12"}},
        {"special marks, with trailing blanks too, are absent",
         marks({"ABS", "NEW ", "CUT", "EXC  ", "NON", "80", "90"}),
         {" 2", " 5", " 2", " 100 %", " 0", " 0 %", " 80", " 90", " 5", " 85"}},
        {"abs in small letters and an empty mark are present with 0", marks({"abs", "", "100"}),
         {" 3", " 0", " 1", " 33 %", " 2", " 67 %", " 0", " 100", " 47.14", " 33.33"}},
        {"letter mark by its value", marks({"B", "75"}), {" 2", " 0", " 2", " 100 %", " 0", " 0 %", " 75", " 85", " 5", " 80"}},
        {"empty lowpass of 50: 32.5 passes", marks({"32.5", "32"}, 50, ""),
         {" 2", " 0", " 1", " 50 %", " 1", " 50 %", " 32", " 32.5", " .25", " 32.25"}},
        {"everybody absent", marks({"ABS", "NEW"}), {}},
        {"no students", marks({}), {}},
        // Past the old 16-bit limits the figures still come out.
        {"average above 327.67", marks({"400", "400"}, 500, "300"),
         {" 2", " 0", " 2", " 100 %", " 0", " 0 %", " 400", " 400", " 0", " 400"}},
    };
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClassRec& cls = putclass({c.title});
        TitleStats s = computestats(cls, 1);
        // An empty expectation means nobody is present. ok is then false, every label is blank,
        // and lpassv keeps the title's lowpass text.
        if (c.expect.empty()) {
            EXPECT_FALSE(s.ok);
            for (const std::string& l : s.labels) {
                EXPECT_EQ(l, "");
            }
            EXPECT_EQ(s.lpassv, c.title.lowpass);
            continue;
        }
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.labels[0], "Quiz");
        // Label i is checked against expect[i-3], so labels 3 to 12 are compared.
        for (int i = 3; i <= 12; ++i) {
            EXPECT_EQ(s.labels[static_cast<std::size_t>(i)], c.expect[static_cast<std::size_t>(i - 3)]) << "label " << i;
        }
    }
}

TEST(Statistics, PassingScoreText)
{
    struct Case {
        std::string lowpass;
        int maxscore;
        std::string shown;
        Currency score;
    };
    // The shown text is the lowpass text trimmed. An empty text, or one with no leading number,
    // falls back to 65 % of the maximum, so a maximum of 15 gives 9.75. A leading number followed
    // by words gives that number as the score, while the shown text keeps the words.
    const Case cases[] = {
        {"65", 100, "65", Currency(65)},
        {"  70.5 ", 100, "70.5", Currency::fromDouble(70.5)},
        {"", 100, "65", Currency(65)},
        {"", 50, "32.5", Currency::fromDouble(32.5)},
        {"", 15, "9.75", Currency::fromDouble(9.75)},
        // No leading number: 65 % of the maximum, not a pass for everyone.
        {"C", 100, "65", Currency(65)},
        {"pass", 40, "26", Currency(26)},
        {"60 points", 100, "60 points", Currency(60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowpass);
        GradeTitleRec t;
        t.lowpass = c.lowpass;
        t.maxscore = static_cast<Integer>(c.maxscore);
        EXPECT_EQ(passtext(t), c.shown);
        EXPECT_EQ(passscore(t), c.score);
    }
    // A letter passing text no longer lets a 0 pass.
    ClassRec& cls = putclass({marks({"0", "90"}, 100, "C")});
    EXPECT_EQ(computestats(cls, 1).labels[5], " 1");
}

TEST(Statistics, NumberTexts)
{
    // A positive number gets a leading blank where a negative gets its minus sign. The zero before
    // the decimal point is dropped.
    EXPECT_EQ(statnum(Currency::fromDouble(85.5)), " 85.5");
    EXPECT_EQ(statnum(Currency::fromDouble(0.47)), " .47");
    EXPECT_EQ(statnum(Currency(7)), " 7");
    EXPECT_EQ(statnum(Currency::fromDouble(-0.5)), "-.5");
    EXPECT_EQ(statnum(Currency(-3)), "-3");
}

TEST(Statistics, TitlesWithTheSameTextEachHaveTheirOwn)
{
    analysistest::TitleSpec a = marks({"80", "90"});
    analysistest::TitleSpec b = marks({"50", "60"});
    b.title = a.title;
    ClassRec& cls = putclass({a, b});
    // Statistics are looked up by title number, not by title text: 80 and 90 average 85, while 50
    // and 60 average 55.
    EXPECT_EQ(computestats(cls, 1).labels[12], " 85");
    EXPECT_EQ(computestats(cls, 2).labels[12], " 55");
}

TEST(Statistics, ManyStudentsPassingGetTheirFigures)
{
    // 400 students all at 90: label 5 must count all 400 and label 6 must show 100 %.
    std::vector<std::string> m(400, "90");
    ClassRec& cls = putclass({marks(m)});
    TitleStats s = computestats(cls, 1);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.labels[5], " 400");
    EXPECT_EQ(s.labels[6], " 100 %");
}

// Every NAME.TLK in tests/fixtures/stats with a NAME.txt: each line is a title number, lpassv
// and the thirteen labels, tab-separated.
TEST(Statistics, FixtureClassesMatchTheirWorkedOutLabels)
{
    QDir dir(QStringLiteral(TW_FIXTURES) + "/stats");
    const QStringList files = dir.entryList({"*.TLK"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int checked = 0;
    for (const QString& f : files) {
        // The four characters of .TLK are cut off to find NAME.txt. A class file with no such file
        // is skipped.
        QString txt = dir.filePath(f.left(f.size() - 4) + ".txt");
        if (!QFile::exists(txt)) {
            continue;
        }
        SCOPED_TRACE(f.toStdString());
        // Global state is reset and slot 1 is marked in use (inuse 10) before the file is read
        // into it. The test treats a filepath left empty after readclass as a failed read.
        emptytable();
        curclass = 1;
        clearclass();
        classes[1].filepath = dir.filePath(f).toStdString();
        classes[1].inuse = 10;
        readclass();
        ASSERT_FALSE(classes[1].filepath.empty()) << "cannot read";
        QFile in(txt);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(in.readAll()).split('\n');
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty()) {
                continue;
            }
            const QStringList cols = line.split('\t');
            // Each line has 15 columns: the title number, lpassv, then labels 0 to 12.
            ASSERT_EQ(cols.size(), 15) << line.toStdString();
            SCOPED_TRACE(line.toStdString());
            TitleStats s = computestats(classes[1], cols[0].toInt());
            EXPECT_EQ(s.lpassv, cols[1].toStdString());
            for (int i = 0; i < 13; ++i) {
                EXPECT_EQ(s.labels[static_cast<std::size_t>(i)], cols[i + 2].toStdString()) << "label " << i;
            }
            ++checked;
        }
    }
    // At least one line must be checked, so that a fixture folder with no .txt files cannot pass.
    EXPECT_GT(checked, 0);
}
