// The distribution of one grade title over nine percent ranges or five letter ranges, its text
// block and its chart, as the graph portal shows and prints them. Plain logic, no window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/chartmodel.h"

namespace tw {

using RangeCounts = std::array<std::int64_t, 10>;  // entries 1..nranges; entry 1 the top range

// 5 (letter ranges) when at least a third of the students hold a letter mark, else 9; then
// printmode 1 forces 9 and 0 forces 5.
int chooseranges(const ClassRec& cls, int index, int printmode);

// The numeric range (1 = 95 and above .. 9 = 0 to 54) of a whole percent; 0 for none (negative).
int numrange(std::int64_t p);

// Students per numeric range (95-100 .. 0-54); special marks and negative percents count nowhere.
RangeCounts countnum(const ClassRec& cls, int index);
// Students per letter range (A .. F) by the class's letter values. A mark that is neither a
// special mark, a letter nor a number is left out; it never spoils the other counts.
RangeCounts countletter(const ClassRec& cls, int index);

// distname(1..nranges); entry 0 empty.
std::vector<std::string> fillgp(int nranges);
// The point labels of the chart, point 1 (the lowest range) first.
std::vector<std::string> chartlabels(int nranges);
// The pie's legend texts, point 1 first.
std::vector<std::string> pielegends(int nranges);

// The text block: lines separated by carriage returns.
std::string showdist(const std::string& title, int nranges, const RangeCounts& counts);

// The chart title: the title upper-cased, without blanks around it.
std::string charttitle(const std::string& title);

// The chart of the counts: point 1 is the lowest range.
ChartModel distchart(ChartKind kind, const std::string& title, int nranges,
                     const RangeCounts& counts);

}  // namespace tw
