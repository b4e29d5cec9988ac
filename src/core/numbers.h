// Reading numbers out of text: the one leading-number rule every caller uses; and the one
// form of a two-decimal amount in the user's number format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"
#include "core/types.h"

namespace tw {

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand;
// optional sign, digits with at most one full stop (the decimal point whatever the locale),
// optional exponent (E or D); "&H" and "&O" give hexadecimal and octal whole numbers; reading
// stops at the first character that cannot continue the number; no number gives 0.
double leadingnumber(std::string_view text);

// The quick exact path of leadingnumber and leadingcurrency for the common case: a text that is
// only digits with at most one full stop, at most nine whole digits and four decimals, and
// trailing blanks. False (value untouched) for anything else.
inline bool plaindecimal(std::string_view text, Currency& value)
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
    if (i < m.size() && m[i] == '.') {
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
// The value of such a text: its leading number read through typednumber; what follows the
// number counts nothing ("12A" is 12, "ABC" 0).
Currency typedvalue(std::string_view text);
// The same value unrounded, for the single-precision rounding minimums.
double typeddouble(std::string_view text);

// The showing side of the same rule: a number text as the file keeps it (a full stop for the
// decimal point) as the teacher reads it, the decimal point of its leading number written in the
// user's decimal sign ("20.5" is "20,5" under de_DE); the rest of the text as it is. typedvalue
// reads it back as itself.
std::string shownnumber(std::string_view text);
// A value's shortest text (shorttext) so shown.
std::string shownvalue(Currency v);

// A value with exactly two decimals (rounded as twodecimals does) in the user's number format:
// its decimal sign and its digit grouping ("1,492.50", "1.492,50"), as class text. A grouping
// blank that windows-1252 lacks is written as its no-break space. The average lines of the
// reports write their two-decimal numbers with it, on the page and in the text file.
std::string twodecimalslocal(Currency v);

}  // namespace tw
