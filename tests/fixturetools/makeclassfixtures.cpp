// Writes the class files of tests/fixtures/classes with the fixture writer. Run by hand when
// the fixtures must be made again: make_class_fixtures <folder> [<export folder>]
#include <cstdio>
#include <string>

#include "core/globals.h"
#include "core/marks.h"
#include "core/sorting.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

// Set 0 as every read leaves it and the roster in display order, so the files save back
// byte for byte.
void normalize(tw::ClassRec& c)
{
    tw::classes[1] = c;
    tw::curclass = 1;
    tw::nameid = 68;
    tw::classcutoffs();
    tw::sortstudents();
    c = tw::classes[1];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<export folder>]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];

    // A class just emptied: every array never dimensioned, every text empty but "12" and "21".
    tw::ClassRec empty;
    normalize(empty);
    twtest::spit(dir + "/emptied.TLK", twtest::writetk8(empty));

    // Titles, days, periods, seating charts, reserved fields with data, texts above 127.
    tw::ClassRec full = twtest::makeclass(6, 5, 4, 2, 2, 7);
    full.students[2].lastname = "M\xFCller";           // windows-1252 u umlaut
    full.students[2].firstname = "Jos\xE9";
    full.students[3].comment = "Paid \x80 5 \x96 thanks";  // euro sign and en dash
    full.school = "\xC9" "cole Saint-Andr\xE9";
    full.reserved1h = 7;
    full.reserved2h = {tw::Raw8{1, 2, 3, 4, 5, 6, 7, 8}, tw::Raw8{0xFF, 0, 0xFE, 0, 0, 0, 0, 9}};
    full.reserved3h = "13";
    full.reserved4h = "22";
    full.reserved5h = {"", "kept", "as read"};
    full.reserved6h = "tail";
    full.customcats[5] = "Essays~ES";
    full.finalmode = 3;
    full.weightsnapshot = " 0, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";
    full.oldpercents = "40\r30\r\r\r\r\r\r\r\r\r\r\r10\r\r\r\r\r\r\r\r\r\r\r\r\r20";
    full.titles[1].reserved1 = "r1";
    full.titles[1].reserved2 = "r2";
    full.titles[1].reserved3 = "r3";
    full.titles[1].reserved4 = {"a", "b"};
    full.titles[1].reserved5 = "r5";
    full.days[2].mark = "x";
    full.days[2].reserved1 = "holiday";
    full.students[1].reserved1 = {"q"};
    full.students[1].reserved2 = "z";
    full.students[1].reserved3[25] = "last";
    full.students[4].grades[0] = "-";
    full.students[5].grades[0] = "";
    normalize(full);
    twtest::spit(dir + "/assorted.TLK", twtest::writetk8(full));

    // Students only, arrays never dimensioned as the import leaves them, roster sorted by name.
    tw::ClassRec roster = twtest::makeclass(3, 0, 0, 0, 0, 3);
    for (int k = 1; k <= 3; ++k) {
        std::vector<tw::Text> grades = roster.students[k].grades;
        twtest::noarrays(roster.students[k]);
        roster.students[k].grades = grades;
    }
    roster.students[1].lastname = "Adams";
    roster.students[2].lastname = "Lee";
    roster.students[3].lastname = "de Vries";
    roster.weightsnapshot = " 2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    normalize(roster);
    twtest::spit(dir + "/roster-only.TLK", twtest::writetk8(roster));

    // No grade titles, days, periods or charts, and students whose arrays are as each path
    // leaves them: none at all (a converted older class, an import), a new student's (marks
    // 0..0, seats 0..1 holding zeros), and a last average kept in entry 0 alone.
    tw::ClassRec bare = twtest::makeclass(4, 0, 0, 0, 0, 9);
    const char* lasts[] = {"", "Abel", "Baptiste", "Cruz", "Dunn"};
    for (int k = 1; k <= 4; ++k) {
        bare.students[k].lastname = lasts[k];
        twtest::noarrays(bare.students[k]);
    }
    bare.students[2].grades = {""};
    bare.students[2].seatrow = {0, 0};
    bare.students[2].seatcol = {0, 0};
    bare.students[3].grades = {" 87"};
    bare.students[4].grades = {"-"};
    bare.students[4].seatrow = {0};
    normalize(bare);
    twtest::spit(dir + "/nomarks.TLK", twtest::writetk8(bare));

    // The class of the text exports: an ID of 13 and one of 14 characters, a last name with
    // blanks at both ends and an apostrophe, an address longer than its column, texts above 127.
    if (argc == 3) {
        tw::ClassRec ex = twtest::makeclass(3, 2, 0, 0, 0, 5);
        struct Student {
            const char* id;
            const char* last;
            const char* first;
            const char* supp[9];
            const char* grades[2];
        };
        const Student students[] = {
            {"1234567890123", " D'Arcy ", "Jos\xE9",
             {"Apartment 4B, The Long Building on Harbour Road East", "Dublin", "OH", "43017",
              "Pat D'Arcy", "03/04/2011", "555-0201", "555-0202", "jose@example.org"},
             {"NEW", "B+"}},
            {"1001", "Abbott", "Ann",
             {"12 Elm St", "Springfield", "IL", "62701", "Mary Abbott", "01/02/2010", "555-0101",
              "555-0102", "ann@example.org"},
             {"95", "A-"}},
            {"ID-00000000014", "Zed", "Zo\xEB", {"", "", "", "", "", "", "", "", ""}, {" 88 ", "ABS"}}};
        for (int k = 1; k <= 3; ++k) {
            const Student& from = students[k - 1];
            tw::StudentRec& s = ex.students[k];
            s.id = from.id;
            s.lastname = from.last;
            s.firstname = from.first;
            tw::Text* supp[] = {&s.address, &s.city, &s.state, &s.zip, &s.parent,
                                &s.birthdate, &s.phone, &s.workphone, &s.email};
            for (int f = 0; f < 9; ++f) {
                *supp[f] = from.supp[f];
            }
            s.grades[1] = from.grades[0];
            s.grades[2] = from.grades[1];
        }
        ex.titles[1].code = "Q1";
        ex.titles[1].itemtype = "A ";
        ex.titles[1].maxscore = 100;
        ex.titles[2].code = "HW2";
        ex.titles[2].itemtype = "X ";
        ex.titles[2].maxscore = 10;
        normalize(ex);
        twtest::spit(std::string(argv[2]) + "/roster.TLK", twtest::writetk8(ex));
    }
    return 0;
}
