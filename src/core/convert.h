// The two older class-file layouts, "tk7" and "tk5", and the side files their versions kept
// beside the class files. Nothing here writes them: a converted class reaches the disk in the
// current layout through saveclass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/records.h"

namespace tw {

// ---- decoding (no window, no message: throw FileFailure on a damaged file, nothing else) ----

// Reads the older header into `c` (only the fields the older layout has; the rest stay as
// they are) and returns where the student records begin. `version` is 7 or 5.
std::size_t decodeoldheader(std::string_view bytes, int version, ClassHeaderRec& c);

// Reads students, grade titles, days and periods from `at` on into `c`, whose header fields
// are already read, and completes the records the older layout lacks: marks 1..ntitles, lates
// and period counts, arrays shorter than the counts padded with their no-data values,
// one item weight and count flag per title, both weight states "changed".
void decodeoldbody(std::string_view bytes, std::size_t at, int version, ClassRec& c);

// A whole older file, the version taken from its tag ("tk7" or "tk5"). For the fuzz target
// and the tests: bounded by the bytes given, whatever they hold.
void decodeold(std::string_view bytes, ClassRec& c);

// ---- the open path ---------------------------------------------------------------------------

// Converts the bytes of an older file (already read by readclass) into workclass():
// notice, password gate, conversion, the older version's settings and side files. All or
// nothing: on any failure the slot is left cleared with filepath empty.
void convertold(int version, std::string_view bytes);
void convert7(std::string_view bytes);
void convert5(std::string_view bytes);

// The side files, looked for in the class file's folder without regard to letter case.
void readletterfile();  // lettervalues 1..13 of the current class from "LetterVl.Let"
void readroundfile();   // cutoff set 1 and roundset from "Roundoff.rnd", or set 0 defaults

// The path of a file in the folder of `classpath` whose name equals `name` in any letter case
// (the exact spelling first); empty when there is none.
std::string sidefile(const std::string& classpath, const std::string& name);

// The older versions' application names in the settings store.
inline constexpr const char* oldappname7 = "TALLWKRV7";
inline constexpr const char* oldappname5 = "TALLWKRJ6";

inline constexpr const char* msgconverting =
    "This file is being CONVERTED to the new Tallwick format. When you save, the file will be "
    "written in the new format, which CAN NOT be read by versions of Tallwick prior to version "
    "8. (Upon saving of the converted file, a backup of the pre-converted file will be saved "
    "with the extension of '.OLD'.)";

}  // namespace tw
