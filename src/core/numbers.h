// Reading numbers out of text: the one leading-number rule every caller uses.
#pragma once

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

}  // namespace tw
