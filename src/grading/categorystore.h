// Storing the class's own grade type categories (the category portal's work on the class):
// the checks of a new code and description, the store that keeps the titles in their type,
// and the reset of every modifiable type.
#pragma once

#include "core/records.h"

namespace tw {

// Why a category cannot be stored.
enum class CatCheck {
    ok,
    empty,      // description or code empty (or only blanks)
    duplicate,  // the code (blanks and case aside) belongs to another type 1..25
};

// Checks a description and code for type `selcat` (14..25) of the current class.
CatCheck checkcat(int selcat, const Text& desc, const Text& code);

// Upper case of an 8-bit (windows-1252) text.
Text uppercode(const Text& code);

// Stores type `selcat` as description "~" code (the code in upper case, both as typed) and
// moves the grade titles whose type is the type's code before the change to the new code.
// Returns the code as stored.
Text storecat(int selcat, const Text& desc, const Text& code);

// Sets every modifiable type back to its default caption, moving the titles of a customised
// type back to its default code. True when any entry was not already its default caption.
bool resetcats();

}  // namespace tw
