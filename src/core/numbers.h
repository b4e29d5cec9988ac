// Reading numbers out of text: the one leading-number rule every caller uses; and the one
// form of a two-decimal amount in the user's number format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"
#include "core/types.h"

namespace tw {

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand;
// optional sign, digits with at most one full stop (the decimal point whatever the locale),
// optional exponent (E or D); "&H" and "&O" give hexadecimal and octal whole numbers; reading
// stops at the first character that cannot continue the number; no number gives 0. With
// `comma`, a comma is read as a full stop (the typed numbers' and the marks' reading), so that
// no caller copies a text to read it.
double leadingnumber(std::string_view text, bool comma = false);

// The quick exact path of leadingnumber and leadingcurrency for the common case: a text that is
// only digits with at most one full stop, at most nine whole digits and four decimals, and
// trailing blanks. False (value untouched) for anything else. With `comma`, a comma may stand
// for the full stop (the marks' reading, markvalue).
inline bool plaindecimal(std::string_view text, Currency& value, bool comma = false)
{
    const std::string_view m = rtrim(text);
    std::size_t i = 0;
    std::int64_t whole = 0;
    int wholedigits = 0;
    for (; i < m.size() && m[i] >= '0' && m[i] <= '9'; ++i) {
        if (++wholedigits > 9) {
            return false;
        }
        whole = whole * 10 + (m[i] - '0');
    }
    std::int64_t frac = 0;
    int fracdigits = 0;
    if (i < m.size() && (m[i] == '.' || (comma && m[i] == ','))) {
        for (++i; i < m.size() && m[i] >= '0' && m[i] <= '9'; ++i) {
            if (++fracdigits > 4) {
                return false;
            }
            frac = frac * 10 + (m[i] - '0');
        }
    }
    if (i != m.size() || wholedigits + fracdigits == 0) {
        return false;
    }
    for (int d = fracdigits; d < 4; ++d) {
        frac *= 10;
    }
    value = Currency::fromRaw(whole * 10000 + frac);
    return true;
}

// The leading number brought to Currency (four places, ties to even). In line: the averages
// read most marks through it (core/marks.h).
inline Currency leadingcurrency(std::string_view text)
{
    Currency v;
    return plaindecimal(text, v) ? v : Currency::fromDouble(leadingnumber(text));
}

// A number the teacher typed (a weight, a letter value, a rounding minimum, a passing score),
// and a number text a class file holds: a comma stands for the decimal point as a full stop
// does, so that "20,5" typed under a decimal-comma locale, or kept so by an older save, reads
// as "20.5". The text is otherwise as given; this is also the form the file is written in.
std::string typednumber(std::string_view text);
// The value of such a text: its leading number, a comma read as a full stop (as typednumber
// writes it); what follows the number counts nothing ("12A" is 12, "ABC" 0). In line: every
// mark of a class that is not a plain number (the zero codes CUT and NON) is read through it.
inline Currency typedvalue(std::string_view text)
{
    Currency v;
    return plaindecimal(text, v, true) ? v : Currency::fromDouble(leadingnumber(text, true));
}
// The same value unrounded, for the single-precision rounding minimums.
inline double typeddouble(std::string_view text) { return leadingnumber(text, true); }

// A mark's number by the same rule: every reader of marks (the averages, the statistics, the
// distribution, the rankings and the reports) reads a mark's comma as its decimal point, so that
// "7,5" typed under de_DE, or kept so in a class file, is 7.5 everywhere and in every locale.
// marktext is the mark as those readers read it ("7,5" is "7.5", ",5" is ".5", "7,5,3" is
// "7.5.3"); markvalue its leading number (typedvalue), read in place.
inline std::string marktext(std::string_view mark) { return typednumber(mark); }
inline Currency markvalue(std::string_view mark) { return typedvalue(mark); }
// True when a mark begins with a number: blanks, an optional sign, an optional decimal point (a
// full stop or a comma), then a digit ("85", "-2", ".5", ",5", " 7,5"; not "A-", "NEW", ",").
bool startsmarknumber(std::string_view mark);

// The showing side of the same rule: a number text as the file keeps it (a full stop for the
// decimal point) as the teacher reads it, the decimal point of its leading number written in the
// user's decimal sign ("20.5" is "20,5" under de_DE); the rest of the text as it is. typedvalue
// reads it back as itself.
std::string shownnumber(std::string_view text);
// A value's shortest text (shorttext) so shown.
std::string shownvalue(Currency v);

// A box that takes a whole number (a page, a number of copies): its text with blanks around it
// is an optional sign and at most nine digits; nothing otherwise ("2,5", "2.0", "abc", "").
std::optional<int> boxwholenumber(std::string_view text);

// A value with exactly two decimals (rounded as twodecimals does) in the user's number format:
// its decimal sign and its digit grouping ("1,492.50", "1.492,50"), as class text. A grouping
// blank that windows-1252 lacks is written as its no-break space. The average lines of the
// reports write their two-decimal numbers with it, on the page and in the text file.
std::string twodecimalslocal(Currency v);

}  // namespace tw
