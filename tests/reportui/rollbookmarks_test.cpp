// The roll book's text file read as the teacher reads it: on each student's line every mark
// stands apart from its neighbours, under its own column's code, whatever the marks' widths: a
// mark of five characters beside one of one ("100.5" then "9" must not read "100.59"), one of
// five beside one of three ("99.75" then "100"), the widest only on a later student's line, in
// a current class and in an older one (its marks Text*5), and a mark longer than a column (a current class file holds a mark of any
// length) that must not push the next one onto a line of its own. The classes are written as
// files and opened by the class reader, the run is chosen in the report selection portal and
// counted as Preview counts it, and the file is the one Save as Text writes.
#include <QDate>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/msgbox.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintall.h"
#include "support/fixturewriter.h"
#include "support/oldfixturewriter.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;

namespace {

struct Pupil {
    std::string last, first, id;
    std::vector<std::string> marks;  // title 1, 2, ... in title order
};

struct Case {
    const char* name;
    int layout;                       // 8: the current layout; 7: an older class ("tk7", Text*5 marks)
    std::vector<std::string> dates;   // the titles' dates, title order (codes C1, C2, ...)
    std::vector<Pupil> pupils;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"five characters beside fewer",
         8,
         {"9/22/2026", "9/8/2026", "10/1/2026", "9/15/2026"},
         {{"Baker", "Tom", "317", {"100.5", "9", "99.75", "100"}},
          {"Kim", "Jo", "109", {"99.75", "100", "100.5", "9"}},
          {"Lopez", "Ana", "205", {"9", "100.5", "100", "99.75"}}}},
        {"the widest marks on a later student's line only",
         8,
         {"9/22/2026", "9/8/2026", "10/1/2026", "9/15/2026"},
         {{"Adams", "Lee", "101", {"90", "8", "77", "9"}},
          {"Baker", "Tom", "317", {"85", "92", "7", "88"}},
          {"Kim", "Jo", "109", {"100.5", "9", "99.75", "100"}}}},
        {"a mark longer than a column",
         8,
         {"9/8/2026", "9/9/2026", "9/10/2026", "9/11/2026", "9/14/2026", "9/15/2026", "9/16/2026"},
         {{"Baker", "Tom", "317", {"100.5", "9", "87.6667", "100", "ABS", "99.75", "7"}},
          {"Kim", "Jo", "109", {"Incomplete", "100", "9", "100.5", "NEW", "8", "99.75"}},
          {"Lopez", "Ana", "205", {"92", "100.5", "9", "Incomplete", "100", "99.75", "10"}}}},
        {"an older class's five-character marks",
         7,
         {"10/11/98", "10/5/98", "10/12/98", "10/13/98", "10/6/98"},
         {{"Abbott", "Ann", "4000", {"100.5", "9", "99.75", "100", "A+"}},
          {"Baker", "Bo", "4017", {"9", "99.75", "100", "100.5", "85"}},
          {"Castillo", "Cy", "4034", {"99.75", "100", "9", "CUT", "100.5"}}}},
    };
    return all;
}

// The class of a case written as a class file in its layout.
std::string classbytes(const Case& k)
{
    const int titles = static_cast<int>(k.dates.size());
    const int pupils = static_cast<int>(k.pupils.size());
    if (k.layout == 7) {
        twtest::OldClass o = twtest::makeoldclass(7, pupils, titles, 0, 0, 0);
        for (int j = 0; j < titles; ++j) {
            o.titles[static_cast<std::size_t>(j)].code = "C" + std::to_string(j + 1);
            o.titles[static_cast<std::size_t>(j)].itemdate = k.dates[static_cast<std::size_t>(j)];
        }
        for (int i = 0; i < pupils; ++i) {
            const Pupil& p = k.pupils[static_cast<std::size_t>(i)];
            twtest::OldStudent& s = o.students[static_cast<std::size_t>(i)];
            s.lastname = p.last;
            s.firstname = p.first;
            s.id = p.id;
            s.marks.entries.assign(1, "");
            s.marks.entries.insert(s.marks.entries.end(), p.marks.begin(), p.marks.end());
        }
        o.setcounts();
        return twtest::writeold(o);
    }
    ClassRec c = twtest::makeclass(pupils, titles, 0, 0, 0, 7);
    for (int j = 1; j <= titles; ++j) {
        GradeTitleRec& t = c.titles[static_cast<std::size_t>(j)];
        t.title = "Title " + std::to_string(j);
        t.code = "C" + std::to_string(j);
        t.itemtype = "HW";
        t.itemdate = k.dates[static_cast<std::size_t>(j - 1)];
        t.maxscore = 100;
    }
    for (int i = 1; i <= pupils; ++i) {
        const Pupil& p = k.pupils[static_cast<std::size_t>(i - 1)];
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        s.lastname = p.last;
        s.firstname = p.first;
        s.id = p.id;
        for (int j = 1; j <= titles; ++j) {
            s.grades[static_cast<std::size_t>(j)] = p.marks[static_cast<std::size_t>(j - 1)];
        }
    }
    return twtest::writetk8(c);
}

// The display text the file writes for a student in name mode `mode`.
QString shown(const Pupil& p, Integer mode)
{
    const std::string name = p.last + ", " + p.first;
    switch (mode) {
    case 73: return QString::fromStdString(p.id);
    case 57: return QString::fromStdString(name);
    case 68: return QString::fromStdString(name + "  " + p.id);
    default: return QString::fromStdString(p.id + "  " + name);
    }
}
// The column of "GRADES" and of each block's first mark in name mode `mode`.
int gradescolumn(Integer mode) { return mode == 73 ? 25 : mode == 57 ? 38 : 50; }

// The blank-separated words of a text and the columns (from `from`) at which they start.
struct Words {
    QStringList text;
    std::vector<int> at;
};
Words wordsof(const QString& line, int from = 1)
{
    Words out;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.text << m.captured(0);
        out.at.push_back(static_cast<int>(m.capturedStart()) + from);
    }
    return out;
}

// Reads the file block by block as a teacher does: the names heading with GRADES, the codes, the
// dates (or blanks), an empty line, then each student's line followed by its rule, the students
// an empty line apart, the block closed by a line of "=". Each student's line holds, after the
// name, the marks of the block's codes, each a word of its own starting under its code.
void readfile(const QStringList& lines, const Case& k, Integer mode, bool bydate)
{
    const int w = gradescolumn(mode);
    const QString rule(89, QLatin1Char('_')), close(81, QLatin1Char('='));
    std::map<QString, const Pupil*> byname;
    for (const Pupil& p : k.pupils) {
        byname[shown(p, mode)] = &p;
    }
    std::vector<QString> codes;  // every block's, in the file's order
    std::map<QString, int> seen;  // students' lines, per student
    int blocks = 0;
    ASSERT_EQ(lines.value(0).trimmed().toStdString(), "ROLL BOOK");
    qsizetype n = 1;
    while (n < lines.size() && lines[n].contains(QStringLiteral("GRADES"))) {
        SCOPED_TRACE("the block from line " + std::to_string(n + 1));
        ASSERT_EQ(lines[n].indexOf(QStringLiteral("GRADES")) + 1, w) << lines[n].toStdString();
        const Words code = wordsof(lines.value(n + 1));
        ASSERT_FALSE(code.text.isEmpty()) << "no codes";
        EXPECT_EQ(code.at.front(), w);
        const Words date = wordsof(lines.value(n + 2));
        if (bydate) {
            EXPECT_EQ(date.at, code.at) << "each date under its code: " << lines.value(n + 2).toStdString();
        } else {
            EXPECT_TRUE(date.text.isEmpty()) << lines.value(n + 2).toStdString();
        }
        ASSERT_TRUE(lines.value(n + 3).trimmed().isEmpty()) << lines.value(n + 3).toStdString();
        n += 4;
        for (std::size_t i = 0; i < k.pupils.size(); ++i) {
            ASSERT_LT(n + 2, lines.size());
            const QString line = lines[n];
            ASSERT_GE(line.size(), w) << line.toStdString();
            const QString name = line.left(w - 1).trimmed();
            ASSERT_TRUE(byname.count(name)) << "no student's line: " << line.toStdString();
            const Pupil& p = *byname[name];
            ++seen[name];
            // A line of its own for the student: the marks stop where the rule begins.
            ASSERT_EQ(lines[n + 1].toStdString(), rule.toStdString()) << "after " << line.toStdString();
            QStringList want;
            for (const QString& c : code.text) {
                const int j = c.mid(1).toInt();
                want << QString::fromStdString(p.marks.at(static_cast<std::size_t>(j - 1)));
            }
            const Words got = wordsof(line.mid(w - 1), w);
            EXPECT_EQ(got.text.join(QStringLiteral(" | ")).toStdString(), want.join(QStringLiteral(" | ")).toStdString())
                << line.toStdString();
            EXPECT_EQ(got.at, code.at) << "each mark under its code: " << line.toStdString();
            // The next student after an empty line; after the last, the line of "=".
            n += 2;
            if (i + 1 < k.pupils.size()) {
                ASSERT_TRUE(lines[n].isEmpty()) << lines[n].toStdString();
                ++n;
            }
        }
        ASSERT_EQ(lines.value(n).toStdString(), close.toStdString());
        for (const QString& c : code.text) {
            codes.push_back(c);
        }
        ++n;
        ++blocks;
    }
    EXPECT_GT(blocks, 0) << lines.join(QStringLiteral("\n")).toStdString();
    // Every title once, in title order or in date order, over the blocks.
    std::vector<QString> want;
    for (std::size_t j = 1; j <= k.dates.size(); ++j) {
        want.push_back(QStringLiteral("C%1").arg(j));
    }
    if (bydate) {
        // The case's dates are month/day/year, a two-digit year in the 1900s.
        const auto day = [&](const QString& code) {
            const std::string& d = k.dates.at(static_cast<std::size_t>(code.mid(1).toInt() - 1));
            const QStringList part = QString::fromStdString(d).split(QLatin1Char('/'));
            const int year = part[2].toInt() + (part[2].size() == 2 ? 1900 : 0);
            return QDate(year, part[0].toInt(), part[1].toInt());
        };
        std::stable_sort(want.begin(), want.end(),
                         [&](const QString& a, const QString& b) { return day(a) < day(b); });
    }
    EXPECT_EQ(QStringList(codes.begin(), codes.end()).join(' ').toStdString(),
              QStringList(want.begin(), want.end()).join(' ').toStdString());
    // Each student's line once in every block.
    for (const Pupil& p : k.pupils) {
        EXPECT_EQ(seen[shown(p, mode)], blocks) << shown(p, mode).toStdString();
    }
}

class RollBookMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { resetuserlocale(); }
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

TEST_F(RollBookMarks, TheTextFileKeepsEveryMarkApartUnderItsCode)
{
    for (const Case& k : cases()) {
        SCOPED_TRACE(k.name);
        const std::string cls = tmp.file("Period 4.TLK");
        twtest::spit(cls, classbytes(k));
        for (Integer mode : {57, 68, 73, 82}) {
            for (bool bydate : {false, true}) {
                SCOPED_TRACE("name mode " + std::to_string(mode) + (bydate ? ", By Date - ALL" : ", None"));
                reporttest::resetprinting();
                ASSERT_TRUE(reporttest::openclass(cls));
                ASSERT_EQ(classes[1].nstudents, static_cast<Integer>(k.pupils.size()));
                const auto run = uitest::rollbookrun(mode, bydate);
                ASSERT_TRUE(run) << "the run was refused";
                const std::string path = tmp.file("roll.txt");
                ASSERT_TRUE(writereport(*run, path, 1));
                const QStringList lines = QString::fromLatin1(twtest::slurp(path)).split(QStringLiteral("\r\n"));
                readfile(lines, k, mode, bydate);
            }
        }
    }
}
