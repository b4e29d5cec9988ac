// Grade titles and their marks: the mark vocabulary, the operations that add, delete and move a
// title while keeping its four per-title arrays in line, and the rule that makes a class's
// grading scheme invalid when its titles no longer fit it.
#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tw {

// ---- marks ------------------------------------------------------------------------------------
inline const Text markabs = "ABS";  // absent
inline const Text marknon = "NON";  // a special mark, counted as zero
inline const Text markcut = "CUT";  // a special mark, counted as zero
inline const Text markexc = "EXC";  // excused
inline constexpr int maxmarklen = 5;  // characters of a mark typed in a grid

// "CUT", "NON", "NEW" and "ABS" (trimmed): the marks the missing-grade views list.
bool ismissingmark(std::string_view mark);

// The special mark of the keys F6 to F9 (Qt key codes), empty for any other key.
QString specialmarkforkey(int qtkey);

// The typing step of a mark cell: `newcell` set means the character replaces the cell's text
// (and is cleared); Backspace (character 8) removes the last character; any other character is
// upper-cased and appended; the result keeps at most five characters.
QString typemark(const QString& cell, QChar ch, int& newcell);

// A character a key types into a mark cell: a printable one (no Tab or other control character).
bool markcharacter(QChar c);
// True when the mark grid would take the mark (windows-1252) as typed: at most maxmarklen
// characters, each a mark character. (Typing upper-cases; a mark read from a file keeps its case.)
bool typablemark(std::string_view mark);

// True when a mark is empty or all blanks: such a mark is never stored.
bool blankmark(std::string_view mark);

// ---- maximum score -----------------------------------------------------------------------------
enum class MaxScore { ok, notwhole, notpositive, toolarge };
// A decimal sign as a maximum score may meet it: a full stop or a comma (the decimal sign of one
// locale is the digit grouping of another, and the reader takes neither as part of a whole
// number), or the user's own decimal sign.
bool decimalsign(QChar c);
// Checks the text of a maximum-score box: it holds no decimal sign, and its leading number,
// rounded to a whole number (halves to even), lies from 1 to 32767.
MaxScore checkmaxscore(std::string_view text);
// The stored maximum score of a box's text (call after checkmaxscore gave ok).
Integer maxscorevalue(std::string_view text);
// The lowest passing score the portals propose: 65 percent of the maximum score, shortest text.
std::string proposedlowpass(std::string_view maxscoretext);
inline const char* const msgmaxpositive = "The value for Maximum Score must be greater than 0";
inline const char* const msgmaxtoolarge =
    "The value for Maximum Score must not be more than 32767";
inline const char* const msgmaxwhole = "Maximum Score must be a whole number";

// ---- dates of titles ---------------------------------------------------------------------------
// A title's date as the program writes it: the user's short-date form. Every window reads it
// back with the reports' reader (readdate of core/dates).
Text datetext(const QDate& d);

// ---- the four per-title arrays -----------------------------------------------------------------
// Every operation below changes titles, every student's grades, itemweights and countflags in
// one step or not at all: whatever can fail (growing an array) is done before the first entry
// moves, and the moves themselves cannot fail. Arrays shorter than the counts are first padded
// with their no-data values; arrays longer than ntitles are not shortened.

// Appends a title with one mark per student (marks[i] for student i = 1..nstudents; entry 0
// unused; missing entries get "NEW"). Returns false (and changes nothing) on failure.
bool appendtitle(ClassRec& c, GradeTitleRec title, std::vector<Text> marks, Currency itemweight,
                 Currency countflag);
// Deletes title k (1..ntitles). False when k is out of range or the change failed.
bool deletetitle(ClassRec& c, int k);
// Title k and title k + 1 change places. False when either is out of range.
bool swaptitles(ClassRec& c, int k);

// ---- the grading scheme ------------------------------------------------------------------------
// The two-character type codes used by the class's titles, in the order of the 26 types (codes
// of the current class, catcodes).
std::vector<Text> usedtypecodes(const ClassRec& c);
// Does adding a title of type `newtype` break the class's scheme? `typesatload` are the types
// used when the portal was loaded.
bool addinvalidates(const ClassRec& c, const std::vector<Text>& typesatload, std::string_view newtype);
// Does deleting a title of type `oldtype` break the scheme? `c` is the class after the delete.
bool deleteinvalidates(const ClassRec& c, std::string_view oldtype);
// The class has no valid scheme any more (the window's two menu items are the caller's part).
void invalidatescheme(ClassRec& c);

}  // namespace tw
