/*
 * Holds the mark vocabulary, the maximum-score checks, the date text of titles and the operations
 * on a class's per-title arrays (titles, itemweights, countflags and each student's grades).
 * appendtitle, deletetitle and swaptitles share one order of steps: reserveall grows every array
 * first inside a try, padall then fills short arrays with their no-data values, and only then are
 * entries moved by steps that cannot throw, so either every array changes or none does. The scheme
 * functions decide from weightmethod whether adding or deleting a title of a type breaks the
 * grading scheme, and invalidatescheme records that it has.
 */
#include "records/gradetitles.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "grading/categories.h"
#include "platform/locale.h"
#include "platform/textcodec.h"

namespace tw {

// ---- marks ------------------------------------------------------------------------------------

bool ismissingmark(std::string_view mark)
{
    // Blanks around the mark are dropped first, so " ABS " counts as missing just as "ABS" does.
    std::string_view m = trim(mark);
    return m == markcut || m == marknon || m == nomark || m == markabs;
}

QString specialmarkforkey(int qtkey)
{
    switch (qtkey) {
    case Qt::Key_F6: return QString::fromLatin1(markabs);
    case Qt::Key_F7: return QString::fromLatin1(marknon);
    case Qt::Key_F8: return QString::fromLatin1(markcut);
    case Qt::Key_F9: return QString::fromLatin1(markexc);
    default: return QString();
    }
}

QString typemark(const QString& cell, QChar ch, int& newcell)
{
    QString t = cell;
    if (newcell == 1) {
        t.clear();
        newcell = 0;
    }
    // Character 8 is Backspace; chopping an empty text leaves it empty, so Backspace in an empty
    // cell yields the same text and setcell reports no change.
    if (ch.unicode() == 8) {
        t.chop(1);
    } else {
        t += classupper(QString(ch));
    }
    // Typing onto a full cell keeps the first five characters: "ABCDE" plus "F" gives "ABCDE"
    // again, which setcell sees as no change.
    if (t.size() > maxmarklen) {
        t.truncate(maxmarklen);
    }
    return t;
}

bool markcharacter(QChar c)
{
    return c.isPrint();
}

bool typablemark(std::string_view mark)
{
    // The length is measured in bytes before conversion; windows-1252 has one byte per character,
    // so this is the character count.
    if (mark.size() > static_cast<std::size_t>(maxmarklen)) {
        return false;
    }
    const QString text = fromclass(mark);
    return std::all_of(text.begin(), text.end(), markcharacter);
}

bool blankmark(std::string_view mark)
{
    return trim(mark).empty();
}

// ---- maximum score -----------------------------------------------------------------------------

bool decimalsign(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || userlocale().decimalPoint() == QString(c);
}

MaxScore checkmaxscore(std::string_view text)
{
    // The box refuses a decimal sign as it comes; one the program put in (a header from the
    // clipboard) is caught here.
    if (std::any_of(text.begin(), text.end(), [](char b) { return decimalsign(QChar::fromLatin1(b)); })) {
        return MaxScore::notwhole;
    }
    double v = roundeven(leadingnumber(text));
    // Written as a negated comparison so that a NaN from leadingnumber also counts as not
    // positive.
    if (!(v >= 1)) {
        return MaxScore::notpositive;
    }
    if (v > 32767) {
        return MaxScore::toolarge;
    }
    return MaxScore::ok;
}

Integer maxscorevalue(std::string_view text)
{
    // The clamp keeps the cast to Integer in range for text that checkmaxscore would have refused.
    double v = roundeven(leadingnumber(text));
    return static_cast<Integer>(std::clamp(v, -32768.0, 32767.0));
}

std::string proposedlowpass(std::string_view maxscoretext)
{
    // Worked example: a maximum of 40 gives 26, and a maximum of 30 gives 19.5.
    double v = leadingnumber(maxscoretext) * 65 / 100;
    return shorttext(Currency::fromDouble(v));
}

// ---- dates -------------------------------------------------------------------------------------

Text datetext(const QDate& d)
{
    // The short-date form with its four-digit year, as every title date is written (the saved
    // averages' too).
    return toclass(classdatetext(d));
}

// ---- the four per-title arrays -----------------------------------------------------------------

namespace {

// Entry 0 of students is unused, so at most size minus 1 students exist; with nstudents 30 but
// only 25 entries, 24 are handled.
int studentcount(const ClassRec& c)
{
    return std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
}

// Reserves room for `want` entries in every per-title array. Changes no entry; the only step
// of an operation that may fail.
void reserveall(ClassRec& c, std::size_t want)
{
    auto reserve = [want](auto& v) {
        if (v.capacity() < want) {
            v.reserve(want);
        }
    };
    reserve(c.titles);
    reserve(c.itemweights);
    reserve(c.countflags);
    const int ns = studentcount(c);
    // Students run from 1 to ns; entry 0 is left untouched.
    for (int i = 1; i <= ns; ++i) {
        reserve(c.students[static_cast<std::size_t>(i)].grades);
    }
}

// Pads every per-title array to `want` entries with its no-data value. With the room reserved
// this allocates nothing for the arrays; "NEW" fits in a text without allocating.
void padall(ClassRec& c, std::size_t want) noexcept
{
    auto pad = [want](auto& v, const auto& value) {
        if (v.size() < want) {
            v.resize(want, value);
        }
    };
    if (c.titles.size() < want) {
        c.titles.resize(want);  // each new title one of its own, not copies of one
    }
    pad(c.itemweights, Currency());
    pad(c.countflags, Currency(1));
    const int ns = studentcount(c);
    for (int i = 1; i <= ns; ++i) {
        std::vector<Text>& g = c.students[static_cast<std::size_t>(i)].grades;
        // Grades entry 0 holds the rounded average, so an empty vector gets it first and title k
        // then lands at index k.
        if (g.empty()) {
            g.emplace_back();  // entry 0: no rounded average yet
        }
        pad(g, nomark);
    }
}

// Applies f to exactly the arrays that reserveall and padall cover, so a rotate or swap keeps all
// of them in line.
template <class F>
void eachtitlearray(ClassRec& c, F&& f) noexcept
{
    f(c.titles);
    f(c.itemweights);
    f(c.countflags);
    const int ns = studentcount(c);
    for (int i = 1; i <= ns; ++i) {
        f(c.students[static_cast<std::size_t>(i)].grades);
    }
}

}  // namespace

bool appendtitle(ClassRec& c, GradeTitleRec title, std::vector<Text> marks, Currency itemweight,
                 Currency countflag)
{
    // Limits ntitles to the Integer range; a negative count is refused as well.
    if (c.ntitles < 0 || c.ntitles >= 32767) {
        return false;
    }
    // k is the new title's index: with ntitles 4, k is 5 and each array needs 6 entries (0 to 5).
    const std::size_t k = static_cast<std::size_t>(c.ntitles) + 1;
    const int ns = studentcount(c);
    try {
        // Padding marks happens inside the try because resize may throw, before any array of the
        // class is touched.
        if (marks.size() < static_cast<std::size_t>(ns) + 1) {
            marks.resize(static_cast<std::size_t>(ns) + 1, nomark);
        }
        reserveall(c, k + 1);
    } catch (...) {
        return false;  // nothing has changed yet
    }
    // padall allocates nothing here because the room was reserved above, so from this line on
    // nothing can fail.
    padall(c, k + 1);
    c.titles[k] = std::move(title);
    c.itemweights[k] = itemweight;
    c.countflags[k] = countflag;
    for (int i = 1; i <= ns; ++i) {
        c.students[static_cast<std::size_t>(i)].grades[k] = std::move(marks[static_cast<std::size_t>(i)]);
    }
    c.ntitles = static_cast<Integer>(k);
    return true;
}

bool deletetitle(ClassRec& c, int k)
{
    const int n = c.ntitles;
    if (k < 1 || k > n) {
        return false;
    }
    // Index n must exist in every array for the rotate below, which needs n + 1 entries.
    const std::size_t want = static_cast<std::size_t>(n) + 1;
    try {
        reserveall(c, want);
    } catch (...) {
        return false;
    }
    padall(c, want);
    // The deleted entry moves behind the last title; the arrays keep their length.
    eachtitlearray(c, [k, n](auto& v) {
        // Worked example: with n 5 and k 2, entries 1..5 become 1,3,4,5,2; ntitles drops to 4 and
        // the deleted title stays at index 5, beyond the count.
        std::rotate(v.begin() + k, v.begin() + k + 1, v.begin() + n + 1);
    });
    c.ntitles = static_cast<Integer>(n - 1);
    return true;
}

bool swaptitles(ClassRec& c, int k)
{
    const int n = c.ntitles;
    // k equal to n is refused because title n has no next title to swap with.
    if (k < 1 || k + 1 > n) {
        return false;
    }
    const std::size_t want = static_cast<std::size_t>(n) + 1;
    try {
        reserveall(c, want);
    } catch (...) {
        return false;
    }
    padall(c, want);
    eachtitlearray(c, [k](auto& v) { std::swap(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(k) + 1]); });
    return true;
}

// ---- the grading scheme ------------------------------------------------------------------------

std::vector<Text> usedtypecodes(const ClassRec& c)
{
    // Codes are indexed 1 to ntypes; entry 0 is unused.
    std::array<Text, ntypes + 1> codes;
    catcodes(codes);
    const int n = std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1);
    std::vector<Text> used;
    // The outer loop runs over types and breaks on the first match, so each code appears once, in
    // type order.
    for (int t = 1; t <= ntypes; ++t) {
        for (int k = 1; k <= n; ++k) {
            if (c.titles[static_cast<std::size_t>(k)].itemtype == codes[static_cast<std::size_t>(t)]) {
                used.push_back(codes[static_cast<std::size_t>(t)]);
                break;
            }
        }
    }
    return used;
}

bool addinvalidates(const ClassRec& c, const std::vector<Text>& typesatload, std::string_view newtype)
{
    // Method 2 is never broken, methods 1 and 3 only by a type that was not in use at load, and
    // any other method always is.
    switch (c.weightmethod) {
    case 2:
        return false;
    case 1:
    case 3:
        return std::find(typesatload.begin(), typesatload.end(), newtype) == typesatload.end();
    default:
        return true;
    }
}

bool deleteinvalidates(const ClassRec& c, std::string_view oldtype)
{
    switch (c.weightmethod) {
    case 2:
        return false;
    case 1:
    case 3: {
        // c is the class after the delete: if another title still has oldtype, the scheme stays
        // valid.
        const int n = std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1);
        for (int k = 1; k <= n; ++k) {
            if (c.titles[static_cast<std::size_t>(k)].itemtype == oldtype) {
                return false;
            }
        }
        return true;
    }
    default:
        return true;
    }
}

void invalidatescheme(ClassRec& c)
{
    // Method 5 marks that no valid scheme remains; the window's menu items are disabled by
    // invalidateschemeof in markgrid.cpp.
    c.weightmethod = 5;
    c.weightsnapshot.clear();
}

}  // namespace tw
