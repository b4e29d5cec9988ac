// Writes the classes of tests/fixtures/stats (their NAME.txt are worked out by hand). Run by
// hand when the classes must be made again: make_stats_fixtures <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// One title with one mark per student in student order; lowpass is stored as written, blanks and
// letters included.
struct Title {
    const char* title;
    const char* code;
    const char* type;
    int maxscore;
    const char* lowpass;
    std::vector<std::string> marks;
};

// The student count is the longest marks list, and every title is read for that many marks, so
// each title must list exactly n marks. seed passes straight to makeclass.
tw::ClassRec build(const std::vector<Title>& titles, unsigned seed)
{
    std::size_t n = 0;
    for (const Title& t : titles) {
        n = std::max(n, t.marks.size());
    }
    tw::ClassRec c = twtest::makeclass(static_cast<int>(n), static_cast<int>(titles.size()), 0, 0, 0, seed);
    for (std::size_t k = 0; k < titles.size(); ++k) {
        tw::GradeTitleRec& g = c.titles[k + 1];
        g.title = titles[k].title;
        g.code = titles[k].code;
        g.itemtype = titles[k].type;
        g.maxscore = static_cast<tw::Integer>(titles[k].maxscore);
        g.lowpass = titles[k].lowpass;
        for (std::size_t s = 1; s <= n; ++s) {
            c.students[s].grades[k + 1] = titles[k].marks[s - 1];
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
    // Five students: letters, special marks with trailing blanks, unreadable marks such as "9a"
    // and "x", and a title whose marks are all special.
    twtest::spit(dir + "/marksets.TLK",
                 twtest::writetk8(build({{"Spelling  ", "S1", "Q ", 100, " 70 ", {"A", "B+", "C", "ABS ", "92"}},
                                         {"Odd", "O1", "HW", 20, "", {"", "9a", "x", "NEW  ", "15"}},
                                         {"Nobody", "N1", "T ", 100, "60", {"ABS", "EXC", "CUT", "NON", "NEW"}}},
                                        3)));
    // Four students and two titles of the same name told apart by code, with half-point marks and
    // the pass marks "" and "B".
    twtest::spit(dir + "/halves.TLK",
                 twtest::writetk8(build({{"Midterm", "M1", "T ", 50, "", {"40", "45.5", "20", "32.5"}},
                                         {"Midterm", "M2", "T ", 100, "B", {"0", "90", "65", "64.5"}}},
                                        5)));
    return 0;
}
