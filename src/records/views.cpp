/*
 * Computes data for read-only views of a class: letter marks in a title, rankings by one title,
 * failing-mark tests and title orders by type or date. Rankings and date orders use stable_sort
 * with a comparator that puts entries without a value last, so ties keep their order. RosterKeeper
 * permutes c.students in place and records in origin_ where each current student started; restore
 * inverts that to put every record back, also on destruction.
 */
#include "records/views.h"

#include <algorithm>
#include <numeric>

#include "core/dates.h"
#include "core/marks.h"
#include "core/numbers.h"
#include "core/sorting.h"
#include "core/text.h"
#include "grading/categories.h"

namespace tw {

Integer hasletter(const ClassRec& c, int item)
{
    for (int s = 1; s <= rostersize(c); ++s) {
        if (letterindex(markat(c, s, item)) != 0) {
            return 1;
        }
    }
    return 0;
}

std::optional<Currency> rankvalue(const ClassRec& c, std::string_view mark)
{
    std::string_view m = trim(mark);
    // Letter grades are tested first and take the class's value for that letter.
    if (int k = letterindex(m)) {
        return c.lettervalues[k];
    }
    if (!startsmarknumber(m)) {
        return std::nullopt;
    }
    return markvalue(m);
}

std::vector<int> rankstudents(const ClassRec& c, int title, bool highfirst)
{
    const int n = rostersize(c);
    std::vector<std::optional<Currency>> value(n + 1);
    for (int s = 1; s <= n; ++s) {
        value[s] = rankvalue(c, markat(c, s, title));
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& va = value[a];
        const auto& vb = value[b];
        // Valued before unvalued; two unvalued entries compare equal and keep roster order.
        if (!va || !vb) {
            return va.has_value() && !vb.has_value();
        }
        return highfirst ? *va > *vb : *va < *vb;
    });
    return order;
}

bool failingmark(std::string_view mark, Currency lowpass)
{
    std::string_view m = trim(mark);
    if (m == "NON" || m == "CUT" || m == "F") {
        return true;
    }
    // Other marks that don't start with a digit never fail, including "-3" and letters other than
    // F.
    if (m.empty() || m[0] < '0' || m[0] > '9') {
        return false;
    }
    return markvalue(m) < lowpass;
}

bool failingmark(std::string_view mark, std::string_view lowpass)
{
    return failingmark(mark, typedvalue(trim(lowpass)));
}

std::vector<int> titlesbytype(const ClassRec& c)
{
    std::array<Text, ntypes + 1> codes;
    catcodes(codes);
    const int n = titlesize(c);
    std::vector<int> out;
    out.reserve(n);
    // A title matching several codes joins only the first code's group.
    std::vector<char> placed(n + 1, 0);
    for (int k = 1; k <= ntypes; ++k) {
        std::string_view code = trim(codes[k]);
        for (int t = 1; t <= n; ++t) {
            if (!placed[t] && sametype(c.titles[t].itemtype, code)) {
                out.push_back(t);
                placed[t] = 1;
            }
        }
    }
    for (int t = 1; t <= n; ++t) {
        if (!placed[t]) {
            out.push_back(t);
        }
    }
    return out;
}

std::vector<int> titlesbydate(const ClassRec& c)
{
    const int n = titlesize(c);
    std::vector<std::optional<Date>> when(n + 1);
    const ClassDates dates(c);
    for (int t = 1; t <= n; ++t) {
        Date d = 0;
        // An unreadable date stays empty and sorts last.
        if (dates.read(c.titles[t].itemdate, d)) {
            when[t] = d;
        }
    }
    std::vector<int> out(n);
    std::iota(out.begin(), out.end(), 1);
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        if (!when[a] || !when[b]) {
            return when[a].has_value() && !when[b].has_value();
        }
        return *when[a] < *when[b];
    });
    return out;
}

// ---- RosterKeeper ---------------------------------------------------------------------------

RosterKeeper::RosterKeeper(ClassRec& c) : c_(c), origin_(rostersize(c) + 1)
{
    std::iota(origin_.begin(), origin_.end(), 0);
}

RosterKeeper::~RosterKeeper()
{
    restore();
}

void RosterKeeper::apply(const std::vector<int>& order)
{
    // order[j] is the position (from 1) of the student who moves to position j.
    const int n = static_cast<int>(order.size()) - 1;
    // Gathered into a copy first, since a later order[j] may name a slot already overwritten.
    std::vector<StudentRec> moved(n + 1);
    std::vector<int> origin(n + 1, 0);
    for (int j = 1; j <= n; ++j) {
        moved[j] = std::move(c_.students[order[j]]);
        // Composes the orders: origin [_,1,2,3] with order [_,3,1,2] becomes [_,3,1,2].
        origin[j] = origin_[order[j]];
    }
    for (int j = 1; j <= n; ++j) {
        c_.students[j] = std::move(moved[j]);
    }
    origin_ = std::move(origin);
}

void RosterKeeper::sortbyid()
{
    apply(rosterorder(c_, true));
}

void RosterKeeper::sortbyname()
{
    apply(rosterorder(c_, false));
}

void RosterKeeper::restore()
{
    const int n = static_cast<int>(origin_.size()) - 1;
    if (n != rostersize(c_)) {
        return;  // the roster itself changed size: nothing of ours to put back
    }
    std::vector<int> back(n + 1, 0);
    for (int j = 1; j <= n; ++j) {
        // Inverts origin_: [_,3,1,2] gives back [_,2,3,1], and apply then leaves origin_ as the
        // identity, so a second restore changes nothing.
        back[origin_[j]] = j;
    }
    apply(back);
}

}  // namespace tw
