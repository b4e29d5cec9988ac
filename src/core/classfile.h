// The class data file ("tk8") and its reader and writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/records.h"
#include "platform/msgbox.h"

namespace tw {

// Reads workclass().filepath into the work slot. On failure filepath is left empty.
void readclass();

// Writes workclass() to its filepath. On failure: message, changed -1, fileerror set.
// An older-layout class's file becomes its backup only once the new file is whole on disk, so
// a failed save leaves the file under its own name and the class still older-layout.
void saveclass();

// The bytes of a class in the current layout, and back. decodeclass throws FileFailure on
// a damaged file; the header alone is decoded by decodeheader (the password gate needs it).
// A text longer than a class file keeps is cut there; `toolong`, when given, tells where the
// first such text stands (section 0 when every text fits).
struct TooLong {
    int section = 0;  // 1 header, 2 grade title, 3 attendance day, 4 summary period, 5 student
    int index = 0;    // the record's index in its section
};
std::string encodeclass(const ClassRec& c, TooLong* toolong = nullptr);
// The writer's refusal of such a class, for the teacher: which record holds the text.
std::string toolongmessage(const ClassRec& c, const TooLong& where);
void decodeclass(std::string_view bytes, ClassRec& c);

// The backup name for an older-layout file: the first of "old", "ol6", "ol7", ... that is free.
std::string backupname(const std::string& filepath);

// The largest class file the reader takes: far above a class of 2000 students with 500 grade
// titles and a school year of attendance (about 10 MB), and small enough that its records fit
// in memory. Anything larger is refused before it is read.
inline constexpr std::size_t maxclassbytes = std::size_t(64) << 20;

// The longest text a class file can keep: its length is written in 16 bits.
inline constexpr std::size_t maxtextbytes = 0xFFFF;

// A save refused because a text is longer than a class file keeps (maxtextbytes).
inline constexpr int errlongtext = 1004;

// The messages of the class file.
inline constexpr const char* msgworkingset =
    "The Rounding Values in use were kept without being saved as a set (1, 2 or 3). The class "
    "file does not keep them: the next time this class is opened it will be graded with the "
    "Default Rounding Values. To keep your values, save them as a set at the Rounding Portal.";
inline constexpr const char* msgnotrecognized = "This file is NOT in a recognized Tallwick format";
inline constexpr const char* msgnotregular =
    "This is not a Tallwick class file: it is a folder, a device or a pipe, not an ordinary file";
inline constexpr const char* msgtoolarge =
    "This file is too large to be a Tallwick class file (the largest is 64 MB)";

}  // namespace tw
