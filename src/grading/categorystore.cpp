/*
 * Changes the current class's modifiable grade types and keeps its grade titles attached to them.
 * When a type's code changes, retype moves every title that carries the old code to the new one.
 * checkcat only checks and writes nothing, and storecat does not run it again. storecat and
 * resetcats write customcats of workclass() directly.
 */
#include "grading/categorystore.h"

#include <array>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "grading/categories.h"

namespace tw {

namespace {

// The codes compare without blanks around them and in any case.
Text key(const Text& code) { return uppercode(Text(trim(code))); }

void retype(ClassRec& c, const Text& from, const Text& to)
{
    // Titles are numbered from 1; the loop stops at ntitles or at the end of the vector, whichever
    // comes first.
    for (std::size_t t = 1; t < c.titles.size() && t <= static_cast<std::size_t>(c.ntitles); ++t) {
        if (sametype(c.titles[t].itemtype, from)) {
            c.titles[t].itemtype = typecode(to);
        }
    }
}

}  // namespace

Text uppercode(const Text& code)
{
    Text out = code;
    for (char& ch : out) {
        auto u = static_cast<unsigned char>(ch);
        if (u >= 'a' && u <= 'z') {
            u = static_cast<unsigned char>(u - 32);
        } else if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
            u = static_cast<unsigned char>(u - 32);
        } else if (u == 0x9A || u == 0x9C || u == 0x9E) {
            u = static_cast<unsigned char>(u - 16);  // š œ ž
        } else if (u == 0xFF) {
            u = 0x9F;  // ÿ
        }
        ch = static_cast<char>(u);
    }
    return out;
}

CatCheck checkcat(int selcat, const Text& desc, const Text& code)
{
    // Blanks alone would read back as an empty code or description.
    if (trim(desc).empty() || trim(code).empty()) {
        return CatCheck::empty;
    }
    std::array<Text, ntypes + 1> codes;
    catcodes(codes);
    const Text wanted = key(code);
    // Type 26 is left out, and selcat is skipped so a type may keep its own code: "m1 " for an
    // unchanged type 14 passes, while "hw" is a duplicate of type 6.
    for (int t = 1; t <= lastcustom; ++t) {
        if (t != selcat && key(codes[static_cast<std::size_t>(t)]) == wanted) {
            return CatCheck::duplicate;
        }
    }
    return CatCheck::ok;
}

Text storecat(int selcat, const Text& desc, const Text& code)
{
    std::array<Text, ntypes + 1> codes;
    catcodes(codes);
    // Read before customcats is overwritten; afterwards catcodes would already return the new code
    // and retype would find no title under the old one.
    const Text before = codes[static_cast<std::size_t>(selcat)];
    const Text upper = uppercode(code);
    ClassRec& c = workclass();
    // selcat 14..25 writes entries 1..12; type 14 with "Spelling" and "sp" stores "Spelling~SP".
    c.customcats[static_cast<std::size_t>(selcat - 13)] = desc + "~" + upper;
    retype(c, before, upper);
    return upper;
}

bool resetcats()
{
    std::array<Text, ntypes + 1> defaults;
    defaultcatnames(defaults);
    ClassRec& c = workclass();
    bool changed = false;
    for (int k = 1; k <= lastcustom - 13; ++k) {
        Text& entry = c.customcats[static_cast<std::size_t>(k)];
        const Text& caption = defaults[static_cast<std::size_t>(k)];
        // Compared untrimmed, so an entry that differs only in blanks still counts as a change.
        if (entry != caption) {
            changed = true;
        }
        std::string_view s = trim(entry);
        std::size_t tilde = s.find('~');
        // An entry without "~" holds no stored code to move titles from.
        if (tilde != std::string_view::npos) {
            // The default codes are the first two characters of the captions ("M1", "S9").
            retype(c, Text(s.substr(tilde + 1, 2)), caption.substr(0, 2));
        }
        entry = caption;
    }
    if (changed) {
        c.changed = -1;
    }
    return changed;
}

}  // namespace tw
