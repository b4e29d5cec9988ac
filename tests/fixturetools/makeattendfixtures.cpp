// Writes the attendance class of tests/fixtures/reports with the fixture writer. Run by hand when
// the fixture must be made again: make_attend_fixtures <folder>
//
// attend.TLK: three students over November 2027 to February 2028 (a range across the year's end
// that ends in the February of a leap year), one of them without a code in November or
// February; codes of every kind, a lower-case code and another character that count nowhere;
// three summary periods, two calculated from the codes and one entered by hand between them.
#include <cstdio>
#include <string>

#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// Day-list index of a date of the range (1 November 2027 is day 1).
int day(int month, int d)
{
    switch (month) {
    case 11: return d;
    case 12: return 30 + d;
    case 1: return 61 + d;
    default: return 92 + d;  // February 2028
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    tw::ClassRec c = twtest::makeclass(3, 0, 121, 3, 0, 7);
    const double first = 46692;  // 1 November 2027
    for (int d = 1; d <= 121; ++d) {
        c.days[d].daydate = first + d - 1;
        c.days[d].mark = " ";
        c.days[d].reserved1.clear();
    }
    struct S {
        const char *last, *first, *id;
    };
    const S names[] = {{"Alvarez", "Rosa", "1001"}, {"Brennan-O'Neil", "Kit", "1002"}, {"Chu", "Dana", "1003"}};
    struct Code {
        int student, month, d;
        char code;
    };
    const Code codes[] = {
        {1, 11, 3, 'A'},  {1, 11, 4, 'A'}, {1, 11, 10, 'L'}, {1, 11, 15, 'E'}, {1, 12, 1, 'C'},
        {1, 12, 2, 'S'},  {1, 12, 3, 'N'}, {1, 1, 5, 'a'},   {1, 1, 6, 'X'},   {1, 2, 28, 'A'},
        {1, 2, 29, 'L'},  {2, 12, 24, 'E'}, {2, 1, 10, 'A'}, {2, 1, 11, 'A'},  {2, 1, 12, 'A'},
        {3, 11, 1, 'L'},  {3, 11, 2, 'L'}, {3, 11, 30, 'N'}, {3, 1, 3, 'C'},   {3, 2, 1, 'S'},
        {3, 2, 14, 'E'},
    };
    for (int k = 1; k <= 3; ++k) {
        tw::StudentRec& s = c.students[k];
        s.lastname = names[k - 1].last;
        s.firstname = names[k - 1].first;
        s.id = names[k - 1].id;
        s.dailycodes.assign(122, " ");
    }
    for (const Code& k : codes) {
        c.students[k.student].dailycodes[day(k.month, k.d)] = std::string(1, k.code);
    }
    const tw::AttPeriodRec periods[] = {
        {"Fall Term", "F1", 2, 1, "2027-11-01", "2027-12-31"},
        {"Winter", "W", 1, 0, "", ""},
        {"Jan-Feb", "A2", 2, 2, "2028-01-01", "2028-02-29"},
    };
    for (int p = 1; p <= 3; ++p) {
        c.periods[p] = periods[p - 1];
    }
    // The calculated periods as the register's recount leaves them (the last student's second
    // one in the new-period portal's form); the hand-entered one as typed.
    const char* absences[4][4] = {{}, {"", "2    ", "3    ", "1    "}, {"", "0    ", "0    ", "3    "},
                                  {"", "0    ", "12   ", "0    "}};
    const char* lates[4][4] = {{}, {"", "1", "1", "1"}, {"", "0", "0", "0"}, {"", "2", "4", "0"}};
    const char* counts[4][4] = {{},
                                {"", " 1/ 1/ 1/ 1/", " 0/ 0/ 0/ 0/", " 0/ 0/ 0/ 0/"},
                                {"", " 0/ 1/ 0/ 0/", " 0/ 0/ 0/ 0/", " 0/ 0/ 0/ 0/"},
                                {"", " 0/ 0/ 0/ 1/", " 0/ 0/ 0/ 0/", "1/1/1/0/"}};
    for (int k = 1; k <= 3; ++k) {
        for (int p = 1; p <= 3; ++p) {
            c.students[k].absences[p] = absences[k][p];
            c.students[k].lates[p] = lates[k][p];
            c.students[k].periodcounts[p] = counts[k][p];
        }
    }
    c.school = "Harbor View School";
    c.description = "Homeroom 4B";
    c.teacher = "Mr. Sam Okafor";
    c.termstart = "11/1/2027";
    c.termend = "3/1/2028";
    twtest::spit(dir + "/attend.TLK", twtest::writetk8(c));
    return 0;
}
