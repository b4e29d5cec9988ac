// What the read-only views of a class compute: missing marks, rankings of one title, the
// failing-mark rule and the orders of the roll book's columns. Nothing here changes a class,
// except RosterKeeper, which re-sorts the roster for a view and puts it back.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "reportengine/missinggrades.h"  // ismissing, missingtitles

namespace tw {

// 1 when some student's mark of title `item`, trimmed, is a letter grade (A+ .. F); else 0.
Integer hasletter(const ClassRec& c, int item);

// The value a mark ranks by: a letter grade by the class's value of that letter, a number by
// itself; a mark that is neither (special marks, empty) has none.
std::optional<Currency> rankvalue(const ClassRec& c, std::string_view mark);
// The students (numbers from 1) in rank order of their mark of `title`: highest or lowest value
// first, marks without a value after all others in both orders, equal values in roster order.
std::vector<int> rankstudents(const ClassRec& c, int title, bool highfirst);

// Shown in red: "NON", "CUT" and "F", and a mark that begins with a digit and whose leading
// number is below the leading number of the title's lowest passing score.
bool failingmark(std::string_view mark, std::string_view lowpass);
// The same with the passing score already read (the leading number of its trimmed text).
bool failingmark(std::string_view mark, Currency lowpass);

// The roll book's grade columns (title numbers) ordered by type, as the 26 type codes stand,
// titles of one type in class order and titles of an unknown type last; and by date, earliest
// first, equal dates in class order and a date text that is not a date last.
std::vector<int> titlesbytype(const ClassRec& c);
std::vector<int> titlesbydate(const ClassRec& c);

// Re-sorts a class's roster for a view and restores the order the view found, whatever sorting
// happened between; restoring marks nothing changed.
class RosterKeeper {
public:
    explicit RosterKeeper(ClassRec& c);
    ~RosterKeeper();  // restores
    RosterKeeper(const RosterKeeper&) = delete;
    RosterKeeper& operator=(const RosterKeeper&) = delete;

    void sortbyid();
    void sortbyname();
    void restore();

private:
    void apply(const std::vector<int>& order);

    ClassRec& c_;
    std::vector<int> origin_;  // origin_[i]: where the student now at i stood at the start
};

}  // namespace tw
