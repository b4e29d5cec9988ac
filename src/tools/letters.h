// Form letters: the merge of one student's data into a letter, the file names of student
// letters, and the label sheet. No window here; the word processor calls these.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <set>
#include <vector>

#include "core/records.h"

namespace tw {

class PrintTarget;
class RichTextBox;

struct MergeTag {
    const char* listed;    // as the field list shows it
    const char* searched;  // as the merge searches it (letter case is ignored)
};
inline constexpr std::array<MergeTag, 9> mergetags{{
    {"<First Name>", "<First Name>"},
    {"<Last Name>", "<Last Name>"},
    {"<Parent's Name>", "<Parent's Name>"},
    {"<ID Number>", "<Id Number>"},
    {"<Street Address>", "<Street Address>"},
    {"<City>", "<City>"},
    {"<State>", "<State>"},
    {"<Zip Code>", "<Zip Code>"},
    {"<Date>", "<Date>"},
}};

// Today's date as the merge puts it: the whole of the user's short date, as every date is written.
QString mergedate();
// The value each tag of `mergetags` stands for, in the same order.
std::array<QString, 9> mergevalues(const StudentRec& s, const QString& date);
// Replaces every tag in the box by the student's data; each search goes on after the value it
// put in, so a value holding its own tag never repeats.
void mergeletter(RichTextBox& box, const StudentRec& s, const QString& date = mergedate());

// The name part of a student letter's file: the last name, or the ID in the ID display modes,
// with path separators, "..", ":" and control characters taken out.
QString letternamepart(const StudentRec& s, int nameid);
// The file of a student letter: base + "_" + name part + extension. A name already in `used`
// gets a number, so that two students of the same name get two files; the name is added.
QString letterpath(const QString& base, const QString& namepart, const QString& ext, std::set<QString>& used);

// The mailing labels: three across, ten rows a sheet, each three lines, in the target's font.
// Stops early (false) when `cancelled` says so before a row, or when the job was refused (no
// printer and no file), which is then ended.
struct LabelLines {
    QString line1, line2, line3;
};
LabelLines labellines(const StudentRec& s, bool toparent);
bool printlabels(const std::vector<StudentRec>& students, bool toparent, PrintTarget& target,
                 const std::function<bool()>& cancelled = {});

}  // namespace tw
