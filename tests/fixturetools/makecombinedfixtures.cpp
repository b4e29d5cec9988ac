// Writes the three classes of tests/fixtures/combined with the fixture writer. Run by hand when
// they must be made again: make_combined_fixtures <folder>
//
// school.1.TLK "Biology 9": Adams (ID ab100), Baker (CB200), Diaz (ED300); two titles, one period.
// school.2.TLK no description: Adams (AB100), Baker (cb200); a title long enough to push its mark
// to the next line of the text file; two periods; letter values of its own.
// school.3.TLK "Art Studio": Adams (Ab100), Fox (GF400, in this class only); one title, one period.
#include <cstdio>
#include <string>
#include <vector>

#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

struct Student {
    const char *last, *first, *id, *comment;
    std::vector<const char*> marks, absences, lates;
};

tw::ClassRec makeclass(const char* description, const char* teacher,
                       const std::vector<const char*>& titles,
                       const std::vector<const char*>& periods,
                       const std::vector<Student>& students)
{
    tw::ClassRec c = twtest::makeclass(static_cast<int>(students.size()),
                                       static_cast<int>(titles.size()), 0,
                                       static_cast<int>(periods.size()), 0, 7);
    c.description = description;
    c.teacher = teacher;
    for (std::size_t t = 0; t < titles.size(); ++t) {
        c.titles[t + 1].title = titles[t];
    }
    for (std::size_t q = 0; q < periods.size(); ++q) {
        tw::AttPeriodRec& p = c.periods[q + 1];
        p.title = periods[q];
        p.kind = 1;  // entered by hand: the values below stay as they are
        p.startdate.clear();
        p.enddate.clear();
    }
    for (std::size_t k = 0; k < students.size(); ++k) {
        tw::StudentRec& s = c.students[k + 1];
        const Student& v = students[k];
        s.lastname = v.last;
        s.firstname = v.first;
        s.id = v.id;
        s.comment = v.comment;
        for (std::size_t t = 0; t < v.marks.size(); ++t) {
            s.grades[t + 1] = v.marks[t];
        }
        for (std::size_t q = 0; q < v.absences.size(); ++q) {
            s.absences[q + 1] = v.absences[q];
            s.lates[q + 1] = v.lates[q];
            s.periodcounts[q + 1] = " 0/ 0/ 0/ 0/";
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
    tw::ClassRec one = makeclass(
        "Biology 9", "Mr. Alan Reyes", {"Cell Quiz", "Lab Report"}, {"Quarter 1"},
        {{"Adams", "Bea", "ab100", "Works hard in lab.", {"88", "A"}, {"2    "}, {"1"}},
         {"Baker", "Carl", "CB200", "", {"NEW", "72.5"}, {"0    "}, {"3"}},
         {"Diaz", "Eva", "ED300", "Needs to attend.", {"ABS", "EXC"}, {"5    "}, {"0"}}});
    tw::ClassRec two = makeclass(
        "", "Ms. Joan Park",
        {"Essay One", "Final Exam with a very long title that runs past"}, {"Term 1", "Term 2"},
        {{"Adams", "Bea", "AB100", "", {"90", "B+"}, {"0    ", "1    "}, {"0", "0"}},
         {"Baker", "Carl", "cb200", "Good essays.", {"A", "CUT"}, {"1    ", "0    "}, {"0", "2"}}});
    // Letter values of its own: A 93, B+ 87.
    const int values[14] = {100, 98, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, 50};
    for (int i = 0; i < 14; ++i) {
        two.lettervalues[static_cast<std::size_t>(i)] = values[i];
    }
    tw::ClassRec three = makeclass(
        "Art Studio", "Mr. Sam Lee", {"Portfolio"}, {"Spring"},
        {{"Adams", "Bea", "Ab100", "", {"95"}, {"0    "}, {"0"}},
         {"Fox", "Gil", "GF400", "Creative.", {"B"}, {"3    "}, {"1"}}});
    twtest::spit(dir + "/school.1.TLK", twtest::writetk8(one));
    twtest::spit(dir + "/school.2.TLK", twtest::writetk8(two));
    twtest::spit(dir + "/school.3.TLK", twtest::writetk8(three));
    return 0;
}
