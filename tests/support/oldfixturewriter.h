// Writes class files of the two older layouts ("tk7", "tk5") and their side files field by
// field from the layout tables, and says what the current-layout class of each must be.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/fixturewriter.h"

namespace twtest {

// A dynamic array as the older versions wrote it: entries from `lower` on, or never
// dimensioned (`dimensioned` false, written as 00 00).
template <class T>
struct OldArray {
    std::vector<T> entries;
    long lower = 0;
    bool dimensioned = true;
};

struct OldStudent {
    std::string lastname, firstname, id, parent, phone, workphone, address, city, state, zip,
        birthdate;                       // Text*12, *10, *9, *30, *14, *14, *50, *15, *2, *10, *14
    OldArray<std::string> marks;         // Text*5 ("tk5": Text*3), entry 0 included
    OldArray<std::string> dailycodes;    // Text*1
    OldArray<std::string> absences;      // Text*5
    OldArray<tw::Integer> seatrow, seatcol;
    std::string comment, email;
    std::string unused1, unused2;        // "tk7" only
};

struct OldTitle {
    std::string title;   // Text*50
    std::string code;    // Text*5
    tw::Currency weight;
    tw::Integer maxscore = 0;
    std::string dropyn;  // Text*1
    std::string itemdate;  // Text*10
    std::string lowpass;   // Text*4
    std::string reserved1;
    std::string itemtype;  // Text*2
    std::string reserved2;  // Text*2
    std::string countin;    // Text*8
    std::string reserved3;
};

struct OldPeriod {
    std::string title;  // Text*50
    std::string code;   // Text*5
    tw::Integer kind = 1;
    tw::Integer seq = 0;
    std::string startdate, enddate;  // Text*10
};

struct OldClass {
    int version = 7;       // 7 or 5
    std::string password;  // Text*10, already scrambled
    // The header's counts; writeold() writes them as they stand (a test may make them lie).
    int nstudents = 0, ntitles = 0, ndays = 0, nperiods = 0, ncharts = 0;
    OldArray<tw::Integer> chartrows, chartseats;  // written in this order
    tw::Integer passflag = 0;
    std::string teacher, termstart, termend, timeperiod, description, room;  // *20 *15 *15 *15 *30 *6
    std::string oldpercents;
    OldArray<tw::Raw8> reserved2;  // "tk7" only
    std::string weightsnapshot;    // "tk7" only
    std::vector<OldStudent> students;  // written in this order, no entry 0
    std::vector<OldTitle> titles;
    std::vector<tw::AttDayRec> days;
    std::vector<OldPeriod> periods;

    void setcounts();  // the counts from the records held
};

// The bytes of the older file.
std::string writeold(const OldClass& c);

// The side files: thirteen letter values (records 1..13, 11 bytes each, with the letter names
// given), twelve rounding values (records 1..12, 24 bytes each).
std::string writeletterfile(const std::array<tw::Currency, 13>& values);
std::string writeroundfile(const std::array<tw::Currency, 12>& values);

// The class the older file must convert to, as read straight after the conversion with no
// setting and no side file, before the roster is sorted; independent of the program's code.
tw::ClassRec expectedconversion(const OldClass& c);

// A varied older class: students with marks of every kind, grade titles of several types,
// attendance days with "A" codes, a period of each kind (the calculated one agreeing with the
// daily codes), seating charts. Deterministic.
OldClass makeoldclass(int version, int nstudents, int ntitles, int ndays, int nperiods, int ncharts);

// The older fixtures of tests/fixtures/old, by name.
struct OldFixture {
    std::string name;
    OldClass old;
};
std::vector<OldFixture> oldfixtures();

}  // namespace twtest

namespace twtest {

// The values of the side files of tests/fixtures/old/sidefiles.
std::array<tw::Currency, 13> sideletters();
std::array<tw::Currency, 12> siderounding();

}  // namespace twtest
