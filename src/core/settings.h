// Settings, start-up and shut-down of the program, and the small system helpers used at start.
#pragma once

#include <array>
#include <string>

#include "core/records.h"
#include "core/types.h"

namespace tw {

// ---- globals set at start (see globals.h for the class table and hand-over codes) -----------
extern std::string mailfrom;     // sender address of e-mail
extern std::string mailserver;   // outgoing mail server, optionally "host:port"
extern std::string mailport;     // mail server port
extern std::string margintop, marginleft, marginbottom, marginright;  // thousandths of an inch, sign inverted
extern std::array<std::string, 6> recentfiles;  // entries 0..4: recent class files, most recent first
extern Currency charwidth;       // printer width of "N" in twips, the report column unit
extern Integer startorient;      // printer orientation found at start
extern Integer firststart;       // 10 after a first start until the frame offers the wizard
extern std::string helpfile;     // the program's help file

inline constexpr const char* appname = "TALLWKRQ8";

// Reads every setting (migrating an older version's), prepares the data folder and, unless the
// settings were already current, the sample class there. Never fails: a failing step is skipped.
void loadsettings();
// Writes every setting under the current application name (the frame's unload).
void savesettings();

// The first day of a month as text, in the user's short-date order ("01/ 5/ 2009" day first,
// " 2009/ 5/01" year first, " 5/01/ 2009" month first).
std::string firstofmonth(Integer month, Integer year);

// The logged-on user's name (at most 199 characters), or empty.
std::string username();

// The platform family: 1 the old single-user family, 2 the current family, 0 unknown. Always 2
// here, so the old family's data-folder rule never applies outside tests.
Integer winversion();
void setwinversion(Integer family);  // tests; a negative value = the platform's own

// Start-up work of the frame's load that is not a window's: the printer orientation found at
// start, an empty class table, the settings, the letter tables. The frame opens the command
// line's file itself after this (the letter tables are then already built).
void startup();
// First step of the frame's close: puts the printer back to the orientation found at start.
void shutdownprinter();

// The program's folder (`apppath` comes from here): the executable's folder unless set.
std::string programfolder();
void setprogramfolder(const std::string& folder);  // tests; empty = the executable's folder
// The per-user data folder made at a first start; its last component is always "Tallwick".
std::string appdatafolder();
void setappdatafolder(const std::string& folder);  // tests; empty = the user's data folder

// Gives the current class the letter values of the setting "LetterString" when it holds any
// (the fourteen entries 0 to 13, each followed by an apostrophe); a text that does not hold
// fourteen numbers leaves the class's values as they are.
void getletterstring();

inline constexpr const char* samplename = "Sample8.TLK";
inline constexpr const char* helpname = "tallwkrq.chm";

// The fictional class shipped as the sample file: students in display order (by name), a
// points scheme, attendance days and a summary period. The build writes it beside the program.
ClassRec sampleclass();

}  // namespace tw
