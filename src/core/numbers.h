// Reading numbers out of text: the one leading-number rule every caller uses; and the one
// form of a two-decimal amount in the user's number format.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

namespace tw {

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand;
// optional sign, digits with at most one full stop, optional exponent (E or D); "&H" and "&O"
// give hexadecimal and octal whole numbers; reading stops at the first character that cannot
// continue the number; no number gives 0.
double leadingnumber(std::string_view text);

// The same, brought to Currency (four places, ties to even).
Currency leadingcurrency(std::string_view text);

// A value with exactly two decimals (rounded as twodecimals does) in the user's number format:
// its decimal sign and its digit grouping ("1,492.50", "1.492,50"), as class text. A grouping
// blank that windows-1252 lacks is written as its no-break space. The average lines of the
// reports write their two-decimal numbers with it, on the page and in the text file.
std::string twodecimalslocal(Currency v);

}  // namespace tw
