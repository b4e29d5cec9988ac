// Writes the classes of the grade reports' expected files in tests/fixtures/reports with the
// fixture writer. Run by hand when they must be made again: make_grades_fixtures <folder>
//   gradebook.TLK  item weights (method 0): three students stored out of name and ID order, six
//                  titles of five types with extra credit, a letter mark and special marks, a
//                  calculated and an entered summary period, comments.
//   pointsbook.TLK points (method 2): two students, sixteen titles (one not counted), fourteen
//                  summary periods, so codes and periods wrap in the text files.
//   termpoints.TLK points (method 2): two students whose points run past a thousand, so the
//                  average lines group their digits.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// One grade title as settitles copies it: max becomes the title's maxscore, weight its item
// weight, and countin is stored as given ("Y" in most titles here, "N" for the one title left out
// of the count).
struct Title {
    const char *title, *code, *type, *date;
    int max;
    int weight;
    const char* countin;
};

// One summary period: kind 2 is the only kind setperiods gives start and end dates; other kinds
// keep the empty defaults.
struct Period {
    const char *title, *code;
    int kind;
};

// The scheme as the editors save it: method, four drop options off, no type dropped.
std::string snapshot(int method)
{
    // Writes the method, then four zeros, then 26 more, so 31 comma-separated values; snapshot(2)
    // begins " 2, 0, 0, 0, 0, 0" and every value after the first is 0.
    std::string s = " " + std::to_string(method) + ", 0, 0, 0, 0";
    for (int t = 1; t <= 26; ++t) {
        s += ", 0";
    }
    return s;
}

// Replaces the class's titles outright; slot 0 stays a default record and the titles fill slots 1
// to n. ntitles must be set before setstudents, which sizes each student's marks from it.
void settitles(tw::ClassRec& c, const std::vector<Title>& titles)
{
    c.ntitles = static_cast<tw::Integer>(titles.size());
    c.titles.assign(titles.size() + 1, tw::GradeTitleRec{});
    for (std::size_t i = 0; i < titles.size(); ++i) {
        tw::GradeTitleRec& t = c.titles[i + 1];
        t.title = titles[i].title;
        t.code = titles[i].code;
        t.itemtype = titles[i].type;
        t.itemdate = titles[i].date;
        t.maxscore = static_cast<tw::Integer>(titles[i].max);
        t.weight = titles[i].weight;
        // Every title gets the same drop flag and pass mark, so only the listed fields differ
        // between titles.
        t.dropyn = "N";
        t.lowpass = "60";
        t.countin = titles[i].countin;
    }
}

// Like settitles, fills slots 1 to n and sets nperiods, which setstudents reads; it must therefore
// run before setstudents.
void setperiods(tw::ClassRec& c, const std::vector<Period>& periods)
{
    c.nperiods = static_cast<tw::Integer>(periods.size());
    c.periods.assign(periods.size() + 1, tw::AttPeriodRec{});
    for (std::size_t k = 0; k < periods.size(); ++k) {
        tw::AttPeriodRec& p = c.periods[k + 1];
        p.title = periods[k].title;
        p.code = periods[k].code;
        p.kind = static_cast<tw::Integer>(periods[k].kind);
        // seq follows list order, so the first period gets 1.
        p.seq = static_cast<tw::Integer>(k + 1);
        // Kind 2 periods all share the dates 09/01/2026 to 10/30/2026.
        if (p.kind == 2) {
            p.startdate = "09/01/2026";
            p.enddate = "10/30/2026";
        }
    }
}

// marks follow title order; a student with fewer marks than titles gets empty marks for the rest,
// and each periods entry holds that period's absences, lates and counts.
struct Student {
    const char *last, *first, *id, *comment;
    std::vector<std::string> marks;
    // per period: absences, lates, counts
    std::vector<std::array<const char*, 3>> periods;
};

// Needs ntitles and nperiods already set. Any period beyond v.periods keeps five blanks of
// absences and empty lates and counts.
void setstudents(tw::ClassRec& c, const std::vector<Student>& students)
{
    c.nstudents = static_cast<tw::Integer>(students.size());
    c.students.resize(students.size() + 1);
    for (std::size_t k = 0; k < students.size(); ++k) {
        tw::StudentRec& s = c.students[k + 1];
        const Student& v = students[k];
        s.lastname = v.last;
        s.firstname = v.first;
        s.id = v.id;
        s.comment = v.comment;
        s.grades.assign(static_cast<std::size_t>(c.ntitles) + 1, "");
        for (std::size_t i = 0; i < v.marks.size(); ++i) {
            s.grades[i + 1] = v.marks[i];
        }
        s.absences.assign(static_cast<std::size_t>(c.nperiods) + 1, "     ");
        s.lates.assign(static_cast<std::size_t>(c.nperiods) + 1, "");
        s.periodcounts.assign(static_cast<std::size_t>(c.nperiods) + 1, "");
        for (std::size_t p = 0; p < v.periods.size(); ++p) {
            // Absences pass through tw::fixtext with width 5, the same width as the five-blank
            // default above.
            s.absences[p + 1] = tw::fixtext(v.periods[p][0], 5);
            s.lates[p + 1] = v.periods[p][1];
            s.periodcounts[p + 1] = v.periods[p][2];
        }
    }
}

// The common header: default letter values and cutoffs (set 0, rounding on), school, teacher.
tw::ClassRec base()
{
    // Starts from an empty class with seed 7; the three set functions below fill in titles,
    // periods and students.
    tw::ClassRec c = twtest::makeclass(0, 0, 0, 0, 0, 7);
    c.roundset = 0;
    c.skipround = 0;
    c.customcats[1] = "";
    c.school = "Lakeside Middle School";
    c.teacher = "Ms. Dana Whitfield";
    c.description = "Earth Science 7";
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    {
        tw::ClassRec c = base();
        // Weights 10, 20, 20, 40, 5 and 10 across types HW, Q, L, T, X and Q.
        settitles(c, {
                         {"Chapter 1 Homework", "HW1", "HW", "09/08/2026", 10, 10, "Y"},
                         {"Quiz 1", "Q1", "Q ", "09/12/2026", 20, 20, "Y"},
                         {"Lab Report: Density", "LAB", "L ", "09/19/2026", 50, 20, "Y"},
                         {"Unit Test 1", "T1", "T ", "09/26/2026", 100, 40, "Y"},
                         {"Bonus Puzzle", "BON", "X ", "09/30/2026", 10, 5, "Y"},
                         {"Quiz 2", "Q2", "Q ", "10/03/2026", 20, 10, "Y"},
                     });
        // QTR1 is kind 2 and gets dates; CONF is kind 1 and gets none.
        setperiods(c, {{"First Quarter", "QTR1", 2}, {"Fall Conference Week", "CONF", 1}});
        setstudents(c, {
            {"Nakamura", "Ken", "2003", "Works hard in class.",
             {"10", "16", "NEW", "93", "5", "18"},
             {{"1", "0", " 0/ 0/ 2/ 0/"}, {"1", "3", " 0/ 0/ 0/ 0/"}}},
            {"Adeyemi", "Tola", "3001", "",
             {"9", "18", "45", "88", "10", "ABS"},
             {{"2", "1", " 1/ 3/ 0/ 1/"}, {"0", "0", " 0/ 0/ 0/ 0/"}}},
            {"Fischer", "Lena", "1002", "Missed two quizzes; make-up work is due Friday.",
             {"7", "EXC", "40", "B+", "", "15"},
             {{"0", "2", " 0/ 1/ 0/ 0/"}, {"5", "0", " 0/ 0/ 0/ 0/"}}},
        });
        // Method 0 for item weights.
        c.weightsnapshot = snapshot(0);
        twtest::spit(dir + "/gradebook.TLK", twtest::writetk8(c));
    }
    {
        tw::ClassRec c = base();
        std::vector<Title> titles;
        // The const char* fields point into these arrays, so the arrays have to stay unchanged
        // until settitles has copied them.
        static std::string names[12], codes[12], dates[12];
        // H1 to H12 are dated 09/10/2026 to 09/21/2026, each out of 10 with weight 0.
        for (int i = 0; i < 12; ++i) {
            names[i] = "Homework " + std::to_string(i + 1);
            codes[i] = "H" + std::to_string(i + 1);
            dates[i] = "09/" + std::to_string(10 + i) + "/2026";
            titles.push_back({names[i].c_str(), codes[i].c_str(), "HW", dates[i].c_str(), 10, 0, "Y"});
        }
        titles.push_back({"Quiz A", "QA", "Q ", "09/25/2026", 20, 0, "Y"});
        titles.push_back({"Midterm Exam", "MID", "ME", "10/15/2026", 100, 0, "Y"});
        titles.push_back({"Extra Credit", "EC", "X ", "10/16/2026", 5, 0, "Y"});
        // Participation is the only title with countin "N".
        titles.push_back({"Participation", "PART", "CP", "10/30/2026", 10, 0, "N"});
        settitles(c, titles);
        std::vector<Period> periods;
        static std::string ptitles[14], pcodes[14];
        // Only Week 3 (k == 2) is kind 2; the other thirteen weeks are kind 1.
        for (int k = 0; k < 14; ++k) {
            ptitles[k] = "Week " + std::to_string(k + 1);
            pcodes[k] = "W" + std::to_string(k + 1);
            periods.push_back({ptitles[k].c_str(), pcodes[k].c_str(), k == 2 ? 2 : 1});
        }
        setperiods(c, periods);
        std::vector<std::array<const char*, 3>> okafor, lindqvist;
        const char* counts3[2] = {" 1/ 0/ 1/ 0/", " 0/ 2/ 0/ 0/"};
        for (int k = 0; k < 14; ++k) {
            static const char* digit[] = {"0", "1", "2"};
            // Absences cycle "0", "1", "2" from Week 1 and lates alternate "1", "0"; only Week 3
            // gets nonzero counts.
            okafor.push_back({digit[k % 3], digit[(k + 1) % 2], k == 2 ? counts3[0] : " 0/ 0/ 0/ 0/"});
            // Absences start at "2" (Week 1: (0+2)%3), then "0", then "1"; lates are always "0".
            lindqvist.push_back({digit[(k + 2) % 3], "0", k == 2 ? counts3[1] : " 0/ 0/ 0/ 0/"});
        }
        setstudents(c, {
            {"Okafor", "Emeka", "501", "Strong start to the year.",
             {"10", "9", "8", "10", "7", "10", "9", "10", "8", "10", "9", "10", "18", "85", "5", "10"},
             okafor},
            {"Lindqvist", "Sofia", "502", "",
             {"10", "10", "ABS", "9", "EXC", "8", "10", "9", "7", "6", "10", "NEW", "CUT", "B", "", "9"},
             lindqvist},
        });
        // Method 2 for points, as in termpoints below.
        c.weightsnapshot = snapshot(2);
        twtest::spit(dir + "/pointsbook.TLK", twtest::writetk8(c));
    }
    {
        tw::ClassRec c = base();
        // The maxima add up to 1850 points.
        settitles(c, {
                         {"Semester Project", "PRJ", "P ", "12/01/2026", 1000, 0, "Y"},
                         {"Final Exam", "FIN", "FE", "12/15/2026", 500, 0, "Y"},
                         {"Lab Notebook", "LAB", "L ", "12/16/2026", 250, 0, "Y"},
                         {"Quiz Average", "QAV", "Q ", "12/17/2026", 100, 0, "Y"},
                     });
        // With no periods set, nperiods stays at makeclass's zero, so each student's period lists
        // hold only slot 0. Lindqvist scores 1850 and Okafor 1840.
        setstudents(c, {
            {"Okafor", "Emeka", "501", "Thorough, careful work all term.", {"995", "497", "248", "100"}, {}},
            {"Lindqvist", "Sofia", "502", "", {"1000", "500", "250", "100"}, {}},
        });
        c.weightsnapshot = snapshot(2);
        twtest::spit(dir + "/termpoints.TLK", twtest::writetk8(c));
    }
    return 0;
}
