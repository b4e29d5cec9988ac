// The class records. Arrays keep entry 0 so that indices match the file and the rest of the
// program; an empty vector is an array that was never dimensioned.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"

namespace tw {

using Text = std::string;  // 8-bit text (windows-1252)

inline constexpr int maxopen = 5;  // classes open at once

// Who a student, a grade title or an open class is while the program runs: apart from its name,
// ID and place, never written to the file. A new record gets a key of its own; a copy keeps the
// key (a record moved by a sort or a delete is still the same one). It is not part of a record's
// value: two records that hold the same data compare equal whatever their keys.
using RowKey = std::uint64_t;
class RowId {
public:
    RowId();
    RowId(const RowId&) = default;
    RowId& operator=(const RowId&) = default;
    RowKey key() const { return key_; }
    // A fresh key, for a record that becomes another one (a student pasted from another class).
    void renew();
    bool operator==(const RowId&) const { return true; }

private:
    RowKey key_;
};

struct StudentRec {
    std::vector<Integer> seatrow;     // per seating chart: row of the seat, -1 not seated
    std::vector<Integer> seatcol;     // per seating chart: column of the seat
    Text city;
    Text state;
    Text zip;
    std::vector<Text> absences;       // per summary period, Text*5
    Text firstname;
    std::vector<Text> periodcounts;   // per summary period, " 0/ 0/ 0/ 0/"
    std::vector<Text> grades;         // per grade title; entry 0 = last rounded average shown
    Text workphone;
    Text lastname;
    Text id;
    Text parent;
    Text phone;
    std::vector<Text> lates;          // per summary period
    Text address;
    Text birthdate;
    std::vector<Text> dailycodes;     // per attendance day, Text*1
    Text comment;
    Text email;
    std::vector<Text> reserved1;
    Text reserved2;
    std::array<Text, 26> reserved3;
    RowId row;  // not in the file

    bool operator==(const StudentRec&) const = default;
};

struct GradeTitleRec {
    Text title;
    Text code;
    Currency weight;
    Integer maxscore = 0;
    Text dropyn;
    Text itemdate;
    Text lowpass;
    Text reserved1;
    Text itemtype;
    Text reserved2;
    Text countin;
    Text reserved3;
    std::vector<Text> reserved4;
    Text reserved5;
    RowId row;  // not in the file

    bool operator==(const GradeTitleRec&) const = default;
};

struct AttDayRec {
    Date daydate = 0;
    Text mark = " ";  // Text*1, no meaning; kept as read
    Text reserved1;

    bool operator==(const AttDayRec&) const = default;
};

struct AttPeriodRec {
    Text title;
    Text code;
    Integer kind = 0;  // 1 entered by hand, 2 calculated from the daily codes
    Integer seq = 0;
    Text startdate;
    Text enddate;
    RowId row;  // not in the file

    bool operator==(const AttPeriodRec&) const = default;
};

// Eight bytes of unknown meaning, kept as read.
using Raw8 = std::array<unsigned char, 8>;

// The saved part of a class, in file order.
struct ClassHeaderRec {
    Text formattag = "tk8";
    std::array<Currency, 14> lettervalues{};              // rows 0..13; entry 0 is a portal marker
    std::array<std::array<Single, 14>, 5> roundvalues{};  // [set][row]
    Integer roundset = 0;
    Integer finalmode = 0;
    Integer reserved1h = 0;  // header's reserved1
    Integer skipround = 2;
    Text oldpercents;
    std::vector<Raw8> reserved2h;  // header's reserved2
    Text weightsnapshot;
    Integer nstudents = 0;
    Integer ntitles = 0;
    Integer ndays = 0;
    Integer nperiods = 0;
    Integer ncharts = 0;
    std::vector<Integer> chartseats;
    std::vector<Integer> chartrows;
    Text school;
    Integer passflag = 0;
    Text teacher;
    Text termstart;
    Text termend;
    Text timeperiod;
    Text reserved3h = "12";
    Text password;  // scrambled
    Text reserved4h = "21";
    Text description;
    Text room;
    std::array<Text, 14> customcats;
    Integer maxlastlen = 0;
    Integer maxfirstlen = 0;
    std::vector<Text> reserved5h;
    Text reserved6h;

    bool operator==(const ClassHeaderRec&) const = default;
};

// One open class. The header's fields are reached directly (classes[curclass].ntitles).
struct ClassRec : ClassHeaderRec {
    std::vector<StudentRec> students;  // 1..nstudents
    Text filepath;                     // empty for a class never saved
    std::vector<GradeTitleRec> titles; // 1..ntitles
    std::vector<AttPeriodRec> periods; // 1..nperiods
    std::vector<AttDayRec> days;       // 1..ndays
    Integer changed = 0;               // -1 when modified since read or saved
    // Not in the file; rebuilt after every read.
    Integer inuse = 0;                 // 10 the slot holds a class, 0 free
    std::vector<Currency> itemweights; // per title, method 0
    std::vector<Currency> countflags;  // per title: 1 counted in total points, 2 not
    std::array<Currency, 28> dropflags{};  // per type 1..26: 2 drop the lowest
    Integer dropabs = 0;
    Integer dropsingle = 0;
    std::array<Currency, 27> typeweights{};  // per type 1..26, percent
    Integer itemstate = 0;
    Integer typestate = 0;
    Integer noredist = 0;
    Integer droptype = 0;
    Integer weightmethod = 5;  // 0 item weights, 1 type weights, 2 points, 3 points+types, 5 none
    Integer setwarned = 0;     // -1 once told that the working rounding set is not kept
    RowId opened;              // this class while it is open: a class opened later in the slot is another

    bool operator==(const ClassRec&) const = default;
};

// Pads with blanks or cuts to exactly n characters (the fixed-length texts).
Text fixtext(const Text& s, std::size_t n);

// Values a student gets in every per-student array when no data exists yet.
inline const Text nomark = "NEW";
inline const Text nodaycode = " ";
inline const Text noabsences = "0    ";
inline const Text nolates = "0";
inline const Text noperiodcounts = " 0/ 0/ 0/ 0/";
inline constexpr Integer noseat = -1;

// A new student of the class: marks 0..ntitles ("NEW", entry 0 empty); daily codes, absences,
// lates and period counts 0..count only for a count above 0; seats 0..ncharts unseated, or
// 0..1 holding zeros in a class without charts.
StudentRec newstudent(const ClassHeaderRec& c);

// Makes workclass() an empty new class; resets fileerror and curmethod.
void clearclass();

// Empties the whole table (every slot free); the current class is the frame's to set.
void emptytable();

// The students and titles a class's arrays really hold (its counts, never past the arrays), and
// student s's mark of title t ("" where the student has none).
inline int rostersize(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1));
}
inline int titlesize(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1));
}
inline const Text& markat(const ClassRec& c, int s, int t)
{
    static const Text none;
    const auto& g = c.students[static_cast<std::size_t>(s)].grades;
    return t >= 0 && t < static_cast<int>(g.size()) ? g[static_cast<std::size_t>(t)] : none;
}

// Where a held student, title or summary period stands now: its index (1..count), or 0 when it is gone.
int findstudent(const ClassRec& c, RowKey key);
int findtitle(const ClassRec& c, RowKey key);
int findperiod(const ClassRec& c, RowKey key);
inline RowKey studentrow(const ClassRec& c, int s) { return c.students[static_cast<std::size_t>(s)].row.key(); }
inline RowKey titlerow(const ClassRec& c, int t) { return c.titles[static_cast<std::size_t>(t)].row.key(); }
inline RowKey periodrow(const ClassRec& c, int p) { return c.periods[static_cast<std::size_t>(p)].row.key(); }

}  // namespace tw
