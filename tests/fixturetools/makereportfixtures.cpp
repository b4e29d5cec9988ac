// Writes the class of tests/fixtures/reports with the fixture writer. Run by hand when the
// fixture must be made again: make_report_fixtures <folder>
#include <cstdio>
#include <string>

#include "support/fixturewriter.h"
#include "support/tempdir.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    // Three students, stored neither in name nor in ID order; one name long enough to pass the
    // ID's column of the text roster; contact fields with blanks around them.
    tw::ClassRec c = twtest::makeclass(3, 2, 0, 0, 0, 5);
    struct S {
        const char *last, *first, *id, *dob, *phone, *work, *mail, *parent, *address, *city,
            *state, *zip;
    };
    const S s[] = {
        {"Brightwater", "Owen", "2210", "03/14/2013", "555-0142", " 555-0199 ", "owen@mail.test",
         "Ruth Brightwater", "12 Elm Street", " Portland ", "OR", "97201"},
        {"Cho", "Mei", "1042", "11/02/2012", "555-0107", "", "", "Lan Cho", "400 Birch Road Apt 3",
         "Salem", "OR", "97301"},
        {"Abernathy-Castellanos", "Maximiliana", "3005", "", " 555-0180", "555-0181",
         "max.ac@mail.test", "Ines Castellanos", "7 Harbor Way", "Eugene", "OR", "97401-1234"},
    };
    for (int k = 1; k <= 3; ++k) {
        tw::StudentRec& r = c.students[k];
        const S& v = s[k - 1];
        r.lastname = v.last;
        r.firstname = v.first;
        r.id = v.id;
        r.birthdate = v.dob;
        r.phone = v.phone;
        r.workphone = v.work;
        r.email = v.mail;
        r.parent = v.parent;
        r.address = v.address;
        r.city = v.city;
        r.state = v.state;
        r.zip = v.zip;
    }
    c.school = "Lakeside Middle School";
    c.description = "Earth Science 7";
    c.teacher = "Ms. Dana Whitfield";
    c.termstart = "09/02/2026";
    c.termend = "01/22/2027";
    c.timeperiod = "Period 3";
    c.room = "214";
    twtest::spit(dir + "/roster.TLK", twtest::writetk8(c));

    // Summary periods: two entered by hand around one calculated from the daily codes; one
    // student without any absence, one whose only absences are excused, counts with and without
    // leading blanks, and a long period title.
    tw::ClassRec a = twtest::makeclass(3, 0, 0, 3, 0, 7);
    const char* names[][3] = {{"Ortiz", "Lucia", "4410"}, {"Baker", "Sam", "4402"}, {"Nguyen", "Anh", "4407"}};
    const char* periodtitles[][2] = {{"First Quarter (entered by the office)", "Q1"},
                                     {"Second Quarter", "Q2"},
                                     {"Semester One Final Exam Week", "EXM"}};
    const tw::Integer kinds[] = {1, 2, 1};
    for (int k = 1; k <= 3; ++k) {
        a.periods[k].title = periodtitles[k - 1][0];
        a.periods[k].code = periodtitles[k - 1][1];
        a.periods[k].kind = kinds[k - 1];
    }
    // absences, lates, period counts per student and period.
    const char* values[3][3][3] = {
        {{"2    ", "1", " 0/ 0/ 0/ 0/"}, {"2    ", "3", " 1/ 3/ 0/ 1/"}, {"0    ", "0", " 0/ 0/ 0/ 0/"}},
        {{"0    ", "0", " 0/ 0/ 0/ 0/"}, {"0    ", "0", "0/4/0/0/"}, {"1    ", "2", " 0/ 0/ 0/ 0/"}},
        {{"5    ", "0", " 0/ 0/ 0/ 0/"}, {"0    ", "1", " 0/ 0/ 0/ 0/"}, {"0    ", "0", " 0/ 0/ 0/ 0/"}},
    };
    for (int i = 1; i <= 3; ++i) {
        tw::StudentRec& r = a.students[i];
        r.lastname = names[i - 1][0];
        r.firstname = names[i - 1][1];
        r.id = names[i - 1][2];
        for (int k = 1; k <= 3; ++k) {
            r.absences[k] = values[i - 1][k - 1][0];
            r.lates[k] = values[i - 1][k - 1][1];
            r.periodcounts[k] = values[i - 1][k - 1][2];
        }
    }
    a.school = "Lakeside Middle School";
    a.teacher = "Ms. Dana Whitfield";
    twtest::spit(dir + "/periods.TLK", twtest::writetk8(a));
    return 0;
}
