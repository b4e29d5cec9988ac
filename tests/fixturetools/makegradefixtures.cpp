// Writes the classes of the grade-report fixtures in tests/fixtures/reports (marks.TLK,
// yearfirst.TLK and letters.TLK) with the fixture writer. Run by hand when they must be made
// again: make_grade_fixtures <folder>
#include <cstdio>
#include <string>

#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

struct Title {
    const char *title, *code, *type, *date;
    int maxscore;
};

struct Student {
    const char *last, *first, *id;
    const char* marks[4];
};

tw::ClassRec gradeclass(const Title (&titles)[4], const Student (&students)[3], int ntitles)
{
    tw::ClassRec c = twtest::makeclass(3, ntitles, 0, 0, 0, 7);
    c.school = "Lakeside Middle School";
    c.teacher = "Ms. Dana Whitfield";
    for (int j = 1; j <= ntitles; ++j) {
        tw::GradeTitleRec& t = c.titles[j];
        t.title = titles[j - 1].title;
        t.code = titles[j - 1].code;
        t.itemtype = titles[j - 1].type;
        t.itemdate = titles[j - 1].date;
        t.maxscore = static_cast<tw::Integer>(titles[j - 1].maxscore);
    }
    for (int k = 1; k <= 3; ++k) {
        tw::StudentRec& s = c.students[k];
        s.lastname = students[k - 1].last;
        s.firstname = students[k - 1].first;
        s.id = students[k - 1].id;
        s.comment = "Works well in class.";
        for (int j = 1; j <= ntitles; ++j) {
            s.grades[j] = students[k - 1].marks[j - 1];
        }
    }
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
    // Stored neither in name order (Baker, Kim, Lopez) nor in ID order (Kim, Lopez, Baker);
    // one ID with leading blanks; missing marks (ABS, NEW, CUT), a mark that is not missing
    // (EXC), and a student with nothing missing. Title 1 is numeric.
    const Title titles[4] = {
        {"Quiz 1", "Q1", "Q ", "9/15/2026", 10},
        {"Homework 1", "HW1", "HW", "9/8/2026", 20},
        {"Chapter Test", "T1", "T ", "10/1/2026", 100},
        {"Lab Report", "LAB", "L ", "9/22/2026", 50},
    };
    const Student students[3] = {
        {"Lopez", "Ana", "205", {"8", "ABS", "91", "NEW"}},
        {"Baker", "Tom", "317", {"10", "18", "CUT", "45"}},
        {"Kim", "Jo", "  109", {"7", "20", "88", "EXC"}},
    };
    twtest::spit(dir + "/marks.TLK", twtest::writetk8(gradeclass(titles, students, 4)));
    // The same class with its dates entered year first (as under sv_SE).
    Title yearfirst[4] = {titles[0], titles[1], titles[2], titles[3]};
    const char* dates[4] = {"2026-09-15", "2026-09-08", "2026-10-01", "2026-09-22"};
    for (int j = 0; j < 4; ++j) {
        yearfirst[j].date = dates[j];
    }
    twtest::spit(dir + "/yearfirst.TLK", twtest::writetk8(gradeclass(yearfirst, students, 4)));
    // One letter-graded title: A+ and A apart, ranked as text.
    const Student letters[3] = {
        {"Ames", "Ruth", "301", {"B"}},
        {"Bell", "Sam", "302", {"A+"}},
        {"Cruz", "Lee", "303", {"A"}},
    };
    const Title one[4] = {{"Oral Report", "OR", "R ", "10/5/2026", 100}};
    twtest::spit(dir + "/letters.TLK", twtest::writetk8(gradeclass(one, letters, 1)));
    return 0;
}
