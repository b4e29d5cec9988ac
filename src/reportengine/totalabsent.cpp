/*
 * Works out a student's total absence text for one period. It reads the stored absences text and
 * adds three of the four slash-separated period counts to it. Each value is read by wholevalue,
 * which takes only a plain signed decimal within 16-bit range. A positive sum is returned as
 * digits; otherwise the stored text comes back unchanged.
 */
#include "reportengine/totalabsent.h"

#include <cmath>

#include "core/numbers.h"
#include "core/text.h"

namespace tw {

namespace {

// A whole text that is a number, read as a 16-bit whole number; anything else adds nothing.
int wholevalue(std::string_view s)
{
    s = trim(s);
    if (s.empty()) {
        return 0;
    }
    // One optional sign is allowed, then digits with at most one point. "12a", "--3" and "." all
    // give 0.
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return 0;
        }
    }
    if (!digits) {
        return 0;
    }
    // The value is rounded by roundeven, and anything beyond ±32767 counts as 0 instead of being
    // clamped.
    double v = roundeven(leadingnumber(s));
    return std::fabs(v) > 32767 ? 0 : static_cast<int>(v);
}

}  // namespace

std::array<std::string_view, 4> periodpieces(std::string_view counts)
{
    std::array<std::string_view, 4> pieces{};
    // A piece needs a slash after it: "2/0/1" gives "2", "0", then stops, so "1" is dropped and
    // the last two pieces stay empty.
    for (std::string_view& piece : pieces) {
        const std::size_t slash = counts.find('/');
        if (slash == std::string_view::npos) {
            break;
        }
        piece = counts.substr(0, slash);
        counts = counts.substr(slash + 1);
    }
    return pieces;
}

const Text& periodvalue(const std::vector<Text>& values, int k)
{
    static const Text none;
    return k >= 0 && k < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(k)] : none;
}

Text totalabsent(const ClassRec& c, int student, int period)
{
    // Index 0 of students and periods is never read; any index out of range gives an empty text.
    if (student < 1 || student >= static_cast<int>(c.students.size()) || period < 1) {
        return {};
    }
    const StudentRec& s = c.students[student];
    Text result;
    long total = 0;
    if (period < static_cast<int>(s.absences.size())) {
        result = Text(trim(s.absences[period]));
        total = wholevalue(result);
    }
    if (period < static_cast<int>(s.periodcounts.size())) {
        const auto pieces = periodpieces(trim(s.periodcounts[period]));
        // Piece 1 (excused) is skipped. With absences "3" and counts "1/2/0/1/", the total is
        // 3+1+0+1 = 5.
        total += wholevalue(pieces[0]) + wholevalue(pieces[2]) + wholevalue(pieces[3]);
    }
    // A zero total returns the stored text as it stands, e.g. "" or a non-numeric note.
    if (total >= 1) {
        return std::to_string(total);
    }
    return result;
}

}  // namespace tw
