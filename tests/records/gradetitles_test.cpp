// Grade titles: typing marks, the maximum score, the per-title arrays kept in line by every
// operation, and the rule that invalidates a grading scheme.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <random>

#include "core/dates.h"
#include "core/globals.h"
#include "core/scheme.h"
#include "platform/locale.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"
#include "records/titleblocks.h"
#include "support/datelocales.h"
#include "support/localeguard.h"
#include "support/germanlocale.h"
#include "support/fixturewriter.h"

namespace {

using namespace tw;

// ---- typing ------------------------------------------------------------------------------------

// Keys typed into one cell, from the cell's text at the moment it was entered.
QString typekeys(QString cell, const QString& keys, int newcell = 1)
{
    for (QChar ch : keys) {
        cell = typemark(cell, ch, newcell);
    }
    return cell;
}

TEST(MarkTyping, TypingStepTable)
{
    const QChar bs(8);
    struct Case {
        QString cell;   // the text shown when the cell was entered
        QString keys;
        int newcell;
        QString want;
    } cases[] = {
        {"NEW", "85", 1, "85"},           // the first key replaces, the next ones extend
        {"NEW", "859", 1, "859"},
        {"85", "7", 0, "857"},            // the cell was not left: the key extends
        {"", "a+", 1, "A+"},              // upper-cased: a and + store A+
        {"", "b-", 1, "B-"},
        {"", "abs", 1, "ABS"},
        {"", "exc", 1, "EXC"},
        {"", "95.555", 1, "95.55"},       // five characters at most
        {"", "123456", 1, "12345"},
        {"", QString("123456") + bs, 1, "1234"},  // Backspace then removes the fifth
        {"92", QString(bs), 1, ""},       // Backspace first: the replacement empties the cell
        {"92", QString(bs) + bs, 1, ""},  // and an empty cell stays empty
        {"", "8 5", 1, "8 5"},            // blanks are taken like any character
        {"CUT", "7", 0, "CUT7"},          // after F8 the cell is still being typed in
        {"", "x?", 1, "X?"},              // nothing is examined
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typekeys(c.cell, c.keys, c.newcell), c.want) << c.cell.toStdString() << " + "
                                                              << c.keys.toStdString();
    }
    int newcell = 1;
    typemark("NEW", QChar('8'), newcell);
    EXPECT_EQ(newcell, 0) << "the first character clears newcell";
}

TEST(MarkTyping, SpecialMarkKeys)
{
    const std::pair<int, const char*> keys[] = {
        {Qt::Key_F6, "ABS"}, {Qt::Key_F7, "NON"}, {Qt::Key_F8, "CUT"}, {Qt::Key_F9, "EXC"},
        {Qt::Key_F5, ""},    {Qt::Key_F10, ""},   {Qt::Key_A, ""}};
    for (const auto& [key, mark] : keys) {
        EXPECT_EQ(specialmarkforkey(key), QString::fromLatin1(mark)) << key;
    }
}

TEST(MarkVocabulary, MissingAndBlankMarks)
{
    for (const char* m : {"CUT", "NON", "NEW", "ABS", " ABS ", "NEW  "}) {
        EXPECT_TRUE(ismissingmark(m)) << m;
    }
    for (const char* m : {"EXC", "85", "A+", "abs", ""}) {
        EXPECT_FALSE(ismissingmark(m)) << m;
    }
    EXPECT_TRUE(blankmark(""));
    EXPECT_TRUE(blankmark("   "));
    EXPECT_FALSE(blankmark(" 0 "));
}

TEST(MaxScoreBox, ChecksAndValues)
{
    struct Case {
        const char* text;
        MaxScore check;
        Integer value;
    } cases[] = {
        {"100", MaxScore::ok, 100},     {"1", MaxScore::ok, 1},
        {"32767", MaxScore::ok, 32767}, {" 100", MaxScore::ok, 100},
        {"0", MaxScore::notpositive, 0}, {"-5", MaxScore::notpositive, 0},
        {"", MaxScore::notpositive, 0},  {"abc", MaxScore::notpositive, 0},
        {"32768", MaxScore::toolarge, 0}, {"100000", MaxScore::toolarge, 0},
        // A decimal sign, even one that reads as a whole number or as nothing at all.
        {"7.5", MaxScore::notwhole, 0},  {"100.", MaxScore::notwhole, 0},
        {"1,00", MaxScore::notwhole, 0}, {"0.5", MaxScore::notwhole, 0},
        {",", MaxScore::notwhole, 0},
    };
    twtest::inbothlocales([&] {
        for (const Case& c : cases) {
            EXPECT_EQ(checkmaxscore(c.text), c.check) << c.text;
            if (c.check == MaxScore::ok) {
                EXPECT_EQ(maxscorevalue(c.text), c.value) << c.text;
            }
        }
    });
    EXPECT_EQ(maxscorevalue("12.5"), 12);  // halves to even
    EXPECT_EQ(maxscorevalue("13.5"), 14);
}

TEST(MaxScoreBox, ProposedLowestPassingScore)
{
    const std::pair<const char*, const char*> cases[] = {
        {"100", "65"}, {"50", "32.5"}, {"7", "4.55"}, {"", "0"}, {"20", "13"}};
    for (const auto& [max, low] : cases) {
        EXPECT_EQ(proposedlowpass(max), low) << max;
    }
}

TEST(TitleDates, WrittenInTheShortDateFormAndReadBack)
{
    // The user's short-date form with a four-digit year; read back by the one date reader the
    // portals and the reports share.
    struct Case {
        const char* format;
        QDate date;
        const char* text;
    };
    const Case cases[] = {{"M/d/yy", QDate(2026, 12, 14), "12/14/2026"},
                          {"M/d/yy", QDate(1930, 1, 5), "1/5/1930"},
                          {"M/d/yy", QDate(2031, 1, 5), "1/5/2031"},
                          {"dd.MM.yy", QDate(2045, 3, 7), "07.03.2045"},
                          {"M/d/yyyy", QDate(2026, 12, 14), "12/14/2026"},
                          {"yyyy-MM-dd", QDate(2031, 2, 28), "2031-02-28"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        twtest::LocaleGuard keep(QString::fromLatin1(k.format));
        EXPECT_EQ(datetext(k.date), k.text);
        EXPECT_EQ(readdate(k.text), k.date);
        Date reported = 0;
        ASSERT_TRUE(textdate(k.text, reported));
        EXPECT_EQ(reported, static_cast<Date>(k.date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()));
    }
    // Texts written before in a form with a two-digit year still read as 1930 to 2029.
    const Case before[] = {{"M/d/yy", QDate(2026, 12, 14), "12/14/26"},
                           {"M/d/yy", QDate(1930, 1, 5), "1/5/30"},
                           {"M/d/yy", QDate(2029, 1, 5), "1/5/29"},
                           {"dd.MM.yy", QDate(2026, 3, 7), "07.03.26"}};
    for (const Case& k : before) {
        SCOPED_TRACE(k.text);
        twtest::LocaleGuard keep(QString::fromLatin1(k.format));
        EXPECT_EQ(readdate(k.text), k.date);
    }
    EXPECT_TRUE(readdate("not a date").isNull());
    EXPECT_TRUE(readdate("").isNull());
}

// In every locale a title date from 1930 to 2070 reads back as the day it was written for.
TEST(TitleDates, ReadBackInEveryLocale)
{
    for (const QLocale& locale : twtest::datelocales()) {
        SCOPED_TRACE(locale.name().toStdString());
        twtest::LocaleGuard keep(locale);
        for (QDate day(1930, 1, 1); day <= QDate(2070, 12, 31); day = day.addDays(13)) {
            const Text text = datetext(day);
            ASSERT_EQ(readdate(text), day) << text;
            Date reported = 0;
            ASSERT_TRUE(textdate(text, reported)) << text;
            ASSERT_EQ(reported, twtest::daynumber(day.year(), day.month(), day.day())) << text;
        }
    }
}

// Every short form Qt's locales offer (a space after the separators, a full stop or bg_BG's "г."
// after the year, Arabic's direction marks): a title date is written in letters a class file
// holds, none lost, and reads back as that day; so does one written with the form's own letters
// (an older file); text beyond the form's own is no date.
TEST(TitleDates, ReadBackInEveryShortFormQtOffers)
{
    const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        twtest::LocaleGuard keep(locale);
        SCOPED_TRACE(locale.name().toStdString() + " " + shortdateformat().toStdString());
        for (const QDate day : {QDate(1999, 10, 31), QDate(2027, 1, 5), QDate(100, 2, 3), QDate(9999, 12, 31)}) {
            const Text text = datetext(day);
            ASSERT_EQ(readdate(text), day) << text;
            ASSERT_EQ(toclass(fromclass(text)), text);
            ASSERT_EQ(text.find('?'), std::string::npos) << text;
            const std::string own = day.toString(shortdateformat()).remove(QChar(0x200F)).toStdString();
            ASSERT_EQ(readdate(own), day) << own;
            ASSERT_TRUE(readdate(text + "4").isNull()) << text;
            ASSERT_TRUE(readdate(text + " x").isNull()) << text;
        }
    }
    {
        twtest::LocaleGuard keep(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        EXPECT_EQ(datetext(QDate(2027, 1, 5)), "5.01.2027");
    }
    // A separator after the year, as some forms end, is still the date; more text is not.
    EXPECT_FALSE(readdate("1/2/2026.").isNull());
    EXPECT_EQ(readdate("1/2/2026."), readdate("1/2/2026"));
    EXPECT_TRUE(readdate("1/2/").isNull());
    EXPECT_TRUE(readdate("1/2/2026/5").isNull());
}

// ---- the four arrays ----------------------------------------------------------------------------

// One title as a test keeps it: everything that must travel with it.
struct Column {
    GradeTitleRec title;
    Currency weight;
    Currency flag;
    std::vector<Text> marks;  // per student, entry 0 unused
};

ClassRec loaded(int ns, int nt, unsigned seed)
{
    ClassRec c = twtest::makeclass(ns, nt, 0, 0, 0, seed);
    c.itemweights.assign(static_cast<std::size_t>(nt) + 1, Currency());
    c.countflags.assign(static_cast<std::size_t>(nt) + 1, Currency());
    for (int k = 1; k <= nt; ++k) {
        c.itemweights[k] = c.titles[k].weight;
        c.countflags[k] = c.titles[k].countin == "N" ? 2 : 1;
    }
    return c;
}

std::vector<Column> columns(const ClassRec& c)
{
    std::vector<Column> out(1);
    for (int k = 1; k <= c.ntitles; ++k) {
        Column col{c.titles[k], c.itemweights[k], c.countflags[k], {""}};
        for (int i = 1; i <= c.nstudents; ++i) {
            col.marks.push_back(c.students[i].grades[k]);
        }
        out.push_back(col);
    }
    return out;
}

void expectlinedup(const ClassRec& c, const std::vector<Column>& model, const std::string& where)
{
    ASSERT_EQ(c.ntitles + 1, static_cast<int>(model.size())) << where;
    for (int k = 1; k <= c.ntitles; ++k) {
        ASSERT_EQ(c.titles[k], model[k].title) << where << " title " << k;
        ASSERT_EQ(c.itemweights[k], model[k].weight) << where << " weight " << k;
        ASSERT_EQ(c.countflags[k], model[k].flag) << where << " flag " << k;
        for (int i = 1; i <= c.nstudents; ++i) {
            ASSERT_EQ(c.students[i].grades[k], model[k].marks[i]) << where << " student " << i << " title " << k;
        }
    }
}

TEST(TitleArrays, StayInLineThroughAnySequenceOfChanges)
{
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 rng(seed);
        ClassRec c = loaded(2 + static_cast<int>(seed % 7), static_cast<int>(seed % 4), seed);
        // Another class with the same students in reverse order, one missing, one extra and
        // the IDs padded with blanks: titles come over from it by the "8z" block.
        ClassRec other = loaded(0, 3, seed + 100);
        for (int i = c.nstudents; i >= 2; --i) {
            StudentRec s = c.students[i];
            s.id = "  " + s.id + " ";
            s.grades = {"", "m" + std::to_string(i), "ABS", std::to_string(i * 3)};
            other.students.push_back(s);
        }
        StudentRec stranger = other.students.back();
        stranger.id = "999999999";
        other.students.push_back(stranger);
        other.nstudents = static_cast<Integer>(other.students.size() - 1);

        std::vector<Column> model = columns(c);
        std::string log;
        for (int step = 0; step < 40; ++step) {
            const int n = c.ntitles;
            const int op = static_cast<int>(rng() % 5);
            if (op == 0 || n == 0) {  // add typed marks
                Column col;
                col.title.title = "Added " + std::to_string(step);
                col.title.itemtype = "Q ";
                col.weight = Currency();
                col.flag = Currency(1);
                col.marks = {""};
                for (int i = 1; i <= c.nstudents; ++i) {
                    col.marks.push_back(std::to_string(rng() % 100));
                }
                ASSERT_TRUE(appendtitle(c, col.title, col.marks, col.weight, col.flag));
                model.push_back(col);
                log += " add";
            } else if (op == 1) {  // delete
                const int k = 1 + static_cast<int>(rng() % n);
                ASSERT_TRUE(deletetitle(c, k));
                model.erase(model.begin() + k);
                log += " del" + std::to_string(k);
            } else if (op == 2) {  // down
                const int k = 1 + static_cast<int>(rng() % n);
                EXPECT_EQ(swaptitles(c, k), k < n);
                if (k < n) {
                    std::swap(model[k], model[k + 1]);
                }
                log += " down" + std::to_string(k);
            } else if (op == 3) {  // up
                const int k = 1 + static_cast<int>(rng() % n);
                EXPECT_EQ(k > 1 && swaptitles(c, k - 1), k > 1);
                if (k > 1) {
                    std::swap(model[k - 1], model[k]);
                }
                log += " up" + std::to_string(k);
            } else {  // transfer a title of the other class through its "8z" block
                const int k = 1 + static_cast<int>(rng() % 3);
                Block8z b = read8z(write8z(other, k), c);
                ASSERT_TRUE(b.ok);
                Column col;
                col.title.title = b.header.title;
                col.weight = Currency();
                col.flag = Currency(1);
                col.marks = {""};
                for (int i = 1; i <= c.nstudents; ++i) {
                    // Matched by trimmed ID: student i of this class is student n - i + 1 there.
                    col.marks.push_back(i == 1 ? Text("NEW") : other.students[other.nstudents - i + 1].grades[k]);
                }
                ASSERT_TRUE(appendtitle(c, col.title, b.marks, col.weight, col.flag));
                model.push_back(col);
                log += " transfer";
            }
            expectlinedup(c, model, "seed " + std::to_string(seed) + ":" + log);
        }
    }
}

TEST(TitleArrays, DeletingTheLastTitleKeepsTheEntryForTheNextOne)
{
    ClassRec c = loaded(3, 1, 7);
    ASSERT_TRUE(deletetitle(c, 1));
    EXPECT_EQ(c.ntitles, 0);
    EXPECT_EQ(c.itemweights.size(), 2u) << "arrays are not shortened";
    EXPECT_EQ(c.students[1].grades.size(), 2u);
    GradeTitleRec t;
    t.title = "Again";
    ASSERT_TRUE(appendtitle(c, t, {"", "1", "2", "3"}, Currency(), Currency(1)));
    EXPECT_EQ(c.ntitles, 1);
    EXPECT_EQ(c.students[3].grades.size(), 2u) << "the entry is reused";
    EXPECT_EQ(c.students[3].grades[1], "3");
    EXPECT_EQ(c.titles[1].title, "Again");
}

TEST(TitleArrays, AClassWithoutTitlesGetsEntriesZeroAndOne)
{
    ClassRec c = loaded(2, 0, 3);
    c.itemweights.clear();
    c.countflags.clear();
    c.students[1].grades.clear();  // never dimensioned
    ASSERT_TRUE(appendtitle(c, GradeTitleRec{}, {"", "9"}, Currency(), Currency(1)));
    EXPECT_EQ(c.itemweights.size(), 2u);
    EXPECT_EQ(c.countflags[1], Currency(1));
    ASSERT_EQ(c.students[1].grades.size(), 2u);
    EXPECT_EQ(c.students[1].grades[0], "");
    EXPECT_EQ(c.students[1].grades[1], "9");
    EXPECT_EQ(c.students[2].grades[1], "NEW") << "a mark not given is not graded yet";
}

TEST(TitleArrays, ShortArraysArePaddedBeforeAMove)
{
    ClassRec c = loaded(2, 3, 5);
    c.students[2].grades.resize(2);  // marks 2 and 3 missing
    c.countflags.resize(2);
    ASSERT_TRUE(swaptitles(c, 2));
    EXPECT_EQ(c.students[2].grades.size(), 4u);
    EXPECT_EQ(c.students[2].grades[2], "NEW");
    EXPECT_EQ(c.countflags.size(), 4u);
    ASSERT_TRUE(deletetitle(c, 1));
    EXPECT_EQ(c.ntitles, 2);
}

TEST(TitleArrays, OutOfRangeChangesNothing)
{
    const ClassRec before = loaded(3, 2, 9);
    ClassRec c = before;
    EXPECT_FALSE(deletetitle(c, 0));
    EXPECT_FALSE(deletetitle(c, 3));
    EXPECT_FALSE(swaptitles(c, 2));  // the last title has nothing below it
    EXPECT_FALSE(swaptitles(c, 0));
    EXPECT_EQ(c, before);
}

// ---- the scheme rule ----------------------------------------------------------------------------

class SchemeRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        curclass = 1;
        classes[1] = ClassRec{};
    }
    // A class graded by `method` with titles of these types.
    static ClassRec withtypes(Integer method, std::vector<Text> types)
    {
        ClassRec c;
        c.weightmethod = method;
        c.titles.resize(types.size() + 1);
        for (std::size_t k = 0; k < types.size(); ++k) {
            c.titles[k + 1].itemtype = types[k];
        }
        c.ntitles = static_cast<Integer>(types.size());
        return c;
    }
};

TEST_F(SchemeRule, AddingATitle)
{
    struct Case {
        Integer method;
        const char* newtype;
        bool invalidates;
    } cases[] = {
        {0, "Q ", true},  {0, "HW", true},  {1, "Q ", false}, {1, "T ", false}, {1, "HW", true},
        {1, "", true},    {3, "Q ", false}, {3, "HW", true},  {2, "HW", false}, {5, "Q ", true},
    };
    for (const Case& c : cases) {
        ClassRec cls = withtypes(c.method, {"Q ", "T ", "Q "});
        EXPECT_EQ(addinvalidates(cls, usedtypecodes(cls), c.newtype), c.invalidates)
            << c.method << " " << c.newtype;
    }
    EXPECT_EQ(usedtypecodes(withtypes(1, {"T ", "Q ", "T "})), (std::vector<Text>{"Q ", "T "}))
        << "in the order of the types";
}

// A one-letter custom code (type 17 as K): titles hold it as "K " (Enter Grades) or "K" (an
// earlier store of the category portal), the type lists as "K"; either way the type is in use,
// so adding a title of it keeps a type scheme and deleting one of two keeps it too.
TEST_F(SchemeRule, AOneLetterCodeIsInUseWithOrWithoutItsBlank)
{
    struct Case {
        const char* held;   // the existing titles' type
        const char* other;  // a second title's
        const char* added;  // the new title's type
        bool invalidates;
    } cases[] = {
        {"K ", "K ", "K ", false}, {"K", "K", "K ", false}, {"K ", "K", "K", false},
        {"K", "K ", "KB", true},   {"K ", "K ", "  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + "|" + c.other + "|" + c.added);
        ClassRec cls = withtypes(1, {c.held, "Q ", c.other});
        cls.customcats[4] = "Keyboarding~K";
        classes[1] = cls;
        EXPECT_EQ(usedtypecodes(cls), (std::vector<Text>{"Q ", "K"}));
        EXPECT_EQ(addinvalidates(cls, usedtypecodes(cls), c.added), c.invalidates);
        cls.students.resize(1);
        ASSERT_TRUE(deletetitle(cls, 1));
        EXPECT_FALSE(deleteinvalidates(cls, c.held)) << "title 3 is still of the type";
    }
}

TEST_F(SchemeRule, DeletingATitle)
{
    // Two quizzes and a test: deleting a quiz keeps a type scheme, deleting the test does not.
    struct Case {
        Integer method;
        int deleted;
        bool invalidates;
    } cases[] = {{1, 1, false}, {1, 3, true}, {3, 2, false}, {3, 3, true},
                 {2, 3, false}, {0, 1, true}, {5, 1, true}};
    for (const Case& c : cases) {
        ClassRec cls = withtypes(c.method, {"Q ", "Q ", "T "});
        cls.students.resize(1);
        const Text oldtype = cls.titles[c.deleted].itemtype;
        ASSERT_TRUE(deletetitle(cls, c.deleted));
        EXPECT_EQ(deleteinvalidates(cls, oldtype), c.invalidates) << c.method << " " << c.deleted;
    }
}

TEST_F(SchemeRule, InvalidatingLeavesWeightsAlone)
{
    ClassRec c = withtypes(1, {"Q "});
    c.weightsnapshot = " 1,0,0,0,0";
    c.typeweights[10] = 40;
    invalidatescheme(c);
    EXPECT_EQ(c.weightmethod, 5);
    EXPECT_EQ(c.weightsnapshot, "");
    EXPECT_EQ(c.typeweights[10], Currency(40));
}

}  // namespace
