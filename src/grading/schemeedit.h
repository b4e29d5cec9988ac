// What the grading-scheme editors compute and write, apart from their windows: equal shares,
// the total check, the scheme texts, the clipboard blocks, the rounding confirmation and the
// letter values shared with new classes.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/records.h"

namespace tw {

// 100 shared among n rows at `decimals` places (ties to even); the last share takes what is
// left so that the shares add up to exactly 100. Empty when n < 1.
std::vector<Currency> equalshares(int n, int decimals);

// The editors accept only a total of exactly 100.
inline bool totalok(Currency total) { return total == Currency(100); }

// The scheme text of the weight editors: method, the three boxes, item 4 (redistribution for
// the type weights, always "0" for the item weights: pass -1), then the 26 drop flags.
Text weightsnapshot(Integer method, bool labs, bool dropyn, int item4, bool droptype,
                    const std::array<Currency, 28>& dropflags);
// The scheme text of the points editor: the method, then thirty "0" items.
Text pointsnapshot(Integer method);

// Rounding was confirmed: marks the weights of the current method saved unless they are
// pending a save.
void checkround(ClassRec& c);

// ---- clipboard blocks ------------------------------------------------------------------------
inline constexpr const char* clipmessage =
    "There are no appropriate fields to be found on the clipboard. The data on the clipboard may "
    "not be the right type for inserting in the current module.  You need to go back to a "
    "compatible module, then copy the information to the clipboard and try again.";

// The tag, a carriage return, and the given lines joined by carriage returns; `crafterlast`
// adds one after the last line too ("12z"), else none follows it ("4z", "5z", "6z"). A block
// without lines is the tag and one carriage return.
Text makeblock(std::string_view tag, const std::vector<Text>& lines, bool crafterlast);
// The lines after the tag line when the text begins with the tag, else nothing. A block with
// fewer than `needlines` lines is refused too. A carriage return ending the text does not
// start one more line.
std::optional<std::vector<Text>> readblock(std::string_view text, std::string_view tag,
                                           std::size_t needlines = 0);

// The numbers typed in the editors' grids are read by typednumber and typedvalue (core/numbers.h).

// ---- letter values ---------------------------------------------------------------------------
// A letter value cell: its number (read as typednumber reads it), or nothing when the text is
// not a number.
std::optional<Currency> lettercell(std::string_view text);
// The "LetterString" text of the given values: each entry's shortest text with "." as decimal
// separator, followed by an apostrophe.
Text letterstring(const std::array<Currency, 14>& values);
// Marks the letter values of the current class as stored (243, or 343 when they go to every new
// class) and writes "LetterString" when they do; `stopsharing` (the box was ticked when the
// portal opened and is clear now) empties the setting instead. Returns false when the setting
// could not be written.
bool saveletters(bool allclass, bool stopsharing = false);

}  // namespace tw
