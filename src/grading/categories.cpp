/*
 * Gives the 26 grade types their codes, descriptions and list captions for the current class.
 * Every lookup starts from the fixed defaults table. For types 14 to 25 only, the class's own
 * entry in customcats replaces the default when that entry is not empty. catcodes, catnames and
 * catlist each read that entry again through custom(), which splits it at its first "~".
 * defaultcatnames does not look at the class at all.
 */
#include "grading/categories.h"

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"

namespace tw {

namespace {

// One row per type number; row 0 is blank so the table is indexed directly by type.
struct TypeText {
    const char* code;
    const char* name;
    const char* caption;
};

// The program's own table; note the 18-character names of types 10 and 14 to 16, the single
// blank after the dash of type 6 and the centred caption of type 26.
constexpr TypeText defaults[ntypes + 1] = {
    {"", "", ""},
    {"A ", "Averaged Grade     ", "A    -  Averaged Grade"},
    {"CA", "Class Activity     ", "CA  -  Class Activity"},
    {"CP", "Class Participation", "CP  -  Class Participation"},
    {"E ", "Essay/Composition  ", "E    -  Essay/Composition"},
    {"FE", "Final Exam         ", "FE  -  Final Exam"},
    {"HW", "Homework           ", "HW  - Homework"},
    {"L ", "Lab                ", "L    -  Lab"},
    {"ME", "Midterm Exam       ", "ME  -  Midterm Exam"},
    {"P ", "Project            ", "P    -  Project"},
    {"Q ", "Quiz              ", "Q    -  Quiz"},
    {"R ", "Report/Paper       ", "R    -  Report/Paper"},
    {"T ", "Test               ", "T    -  Test"},
    {"X ", "Extra Credit       ", "X    -  Extra Credit"},
    {"M1", "Miscellaneous     ", "M1  -  Miscellaneous"},
    {"M2", "Miscellaneous     ", "M2  -  Miscellaneous"},
    {"M3", "Miscellaneous     ", "M3  -  Miscellaneous"},
    {"S1", "Subject 1          ", "S1  -  Subject 1"},
    {"S2", "Subject 2          ", "S2  -  Subject 2"},
    {"S3", "Subject 3          ", "S3  -  Subject 3"},
    {"S4", "Subject 4          ", "S4  -  Subject 4"},
    {"S5", "Subject 5          ", "S5  -  Subject 5"},
    {"S6", "Subject 6          ", "S6  -  Subject 6"},
    {"S7", "Subject 7          ", "S7  -  Subject 7"},
    {"S8", "Subject 8          ", "S8  -  Subject 8"},
    {"S9", "Subject 9          ", "S9  -  Subject 9"},
    {"  ", "(None)             ", "       (None)      "},
};

// The class's entry for modifiable type t, split at its first "~".
struct Custom {
    std::string_view text;  // trimmed; empty: the type keeps its defaults
    std::size_t tilde;      // npos when there is none
    // Example: "Spelling~SP" gives code "SP" and name "Spelling"; anything after the first two
    // characters following the "~" is cut off.
    std::string_view code() const
    {
        // A text without "~" gives its first two characters (the default caption's code).
        return tilde == std::string_view::npos ? text.substr(0, 2) : text.substr(tilde + 1, 2);
    }
    // With no "~" tilde is npos and the name is the whole text, which is why catnames and catlist
    // check the tilde before using it.
    std::string_view name() const { return text.substr(0, tilde); }
};

Custom custom(int t)
{
    // Type t reads customcats[t - 13], so types 14..25 use entries 1..12; only those types are
    // passed in.
    const Text& entry = workclass().customcats[static_cast<std::size_t>(t - 13)];
    std::string_view s = trim(entry);
    return {s, s.find('~')};
}

template <class Fill>
void fill(std::span<Text> out, Fill&& text)
{
    // Stops at type 26 or at the end of a shorter span, so a small array is filled only as far as
    // it reaches.
    for (int t = 1; t <= ntypes && t < static_cast<int>(out.size()); ++t) {
        out[static_cast<std::size_t>(t)] = text(t);
    }
}

}  // namespace

void catcodes(std::span<Text> codes)
{
    fill(codes, [](int t) -> Text {
        if (t >= firstcustom && t <= lastcustom) {
            Custom c = custom(t);
            if (!c.text.empty()) {
                return Text(c.code());
            }
        }
        // A default code keeps its trailing blank, such as "A ".
        return defaults[t].code;
    });
}

void catnames(std::span<Text> names)
{
    fill(names, [](int t) -> Text {
        if (t >= firstcustom && t <= lastcustom) {
            Custom c = custom(t);
            // An entry without "~" (a stored default caption, say) keeps the padded default
            // description.
            if (!c.text.empty() && c.tilde != std::string_view::npos) {
                return Text(c.name());
            }
        }
        return defaults[t].name;
    });
}

void catlist(std::span<Text> captions)
{
    fill(captions, [](int t) -> Text {
        if (t >= firstcustom && t <= lastcustom) {
            Custom c = custom(t);
            // An entry equal to the default caption shows that caption unchanged; any other entry
            // is rebuilt, so "Spelling~SP" becomes "SP    -  Spelling".
            if (!c.text.empty() && c.text != defaults[t].caption) {
                // Without a "~" the description is the default one, as in catnames.
                std::string_view name = c.tilde == std::string_view::npos
                                            ? trim(defaults[t].name)
                                            : c.name();
                return Text(c.code()) + "    -  " + Text(name);
            }
        }
        return defaults[t].caption;
    });
}

void defaultcatnames(std::span<Text> captions)
{
    // k runs 1..12 and takes the captions of types 14..25.
    for (int k = 1; k <= lastcustom - 13 && k < static_cast<int>(captions.size()); ++k) {
        captions[static_cast<std::size_t>(k)] = defaults[13 + k].caption;
    }
}

}  // namespace tw
