// Comparing one grade title across open classes: per-class and total statistics, the
// distribution over nine percent ranges, and the texts of the table and lists. Plain logic.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/chartmodel.h"

namespace tw {

// One compared class: its slot and the chosen grade title (1-based).
struct Compared {
    int slot = 0;
    int title = 0;
};

// The class list's entry for a class file path: whole up to 20 characters, else the part up
// to the first separator at or after position 5, " ... " and the part from the last separator.
std::string listentry(const std::string& filepath);
// The file name: the path after its last separator, as the system names it (not class text: a
// name in letters that windows-1252 lacks shows as named).
QString classfilename(const std::string& filepath);

// The captions of one statistics panel: the class file's name, then class text.
struct PanelCaptions {
    QString cls;
    std::string present, absent, passed, failed, passedper, failedpre, lowest, highest, average, std;
    bool operator==(const PanelCaptions&) const = default;
};

struct CompareStats {
    std::vector<PanelCaptions> panels;  // one per compared class
    PanelCaptions totals;
    bool totalsfilled = false;          // false when nobody in any class is present
};

// Marks are valued with the letter values of their own class.
CompareStats comparestats(const std::vector<Compared>& chosen);

using CompareRow = std::array<std::int64_t, 10>;  // ranges 1..9, range 1 the top
struct CompareDist {
    std::vector<CompareRow> rangecount;  // per compared class
    CompareRow rangetotal{};
};
CompareDist countdist(const std::vector<Compared>& chosen);

// rangename(1..9): "00-54" .. "95-100"; entry 0 empty.
std::vector<std::string> fillranges();

// Lines of the texts below end in a line feed and a carriage return.
inline constexpr const char* compareeol = "\n\r";
struct CompareTable {
    std::string tablelabel;
    std::vector<std::string> grades;  // per class, then the total column
    QString openclasses, classnames;  // made of file names
    std::string openclass, titlecodes;
};
CompareTable maketable(const std::vector<Compared>& chosen, const CompareDist& dist);

// One set of nine points per class, "00-54" first.
ChartModel comparechart(ChartKind kind, const CompareTable& table, const CompareDist& dist);

}  // namespace tw
