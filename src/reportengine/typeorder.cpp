/*
 * Orders grade titles by type. titleorder builds the list 1..ntitles, and sortbytype stably
 * reorders it by each title's typecode. selectedtypes maps the first two characters of each chosen
 * type-list entry through typecode.
 */
#include "reportengine/typeorder.h"

#include <algorithm>
#include <numeric>

#include "core/text.h"

namespace tw {

std::vector<Text> selectedtypes(const std::vector<Text>& chosen)
{
    std::vector<Text> codes;
    // A type list has 26 entries; nothing past them is looked at.
    for (std::size_t i = 0; i < chosen.size() && i < 26; ++i) {
        codes.push_back(typecode(std::string_view(chosen[i]).substr(0, 2)));
    }
    return codes;
}

void sortbytype(const ClassRec& c, std::vector<Integer>& list)
{
    // n is clamped to the titles present and the list's length so no index runs past either. With
    // fewer than two entries there is nothing to sort.
    const int n = std::min<int>({c.ntitles, static_cast<int>(c.titles.size()) - 1,
                                 static_cast<int>(list.size()) - 1});
    if (n < 2) {
        return;
    }
    // Entry j moves with the type of title j; a stable sort keeps equal types in order.
    std::vector<int> at(static_cast<std::size_t>(n));
    std::iota(at.begin(), at.end(), 1);
    std::stable_sort(at.begin(), at.end(), [&c](int a, int b) {
        return typecode(c.titles[static_cast<std::size_t>(a)].itemtype) <
               typecode(c.titles[static_cast<std::size_t>(b)].itemtype);
    });
    // Slot j takes the entry of the j-th title in sorted order. With types B, A, B, at is 2, 1, 3,
    // so the list becomes 2, 1, 3.
    std::vector<Integer> sorted(list.begin(), list.begin() + n + 1);
    for (int j = 1; j <= n; ++j) {
        sorted[static_cast<std::size_t>(j)] = list[static_cast<std::size_t>(at[static_cast<std::size_t>(j - 1)])];
    }
    std::copy(sorted.begin() + 1, sorted.end(), list.begin() + 1);
}

std::vector<Integer> titleorder(const ClassRec& c, bool unsorted)
{
    // A negative ntitles leaves only the unused entry 0.
    std::vector<Integer> list(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1, 0);
    std::iota(list.begin() + 1, list.end(), Integer{1});
    if (!unsorted) {
        sortbytype(c, list);
    }
    return list;
}

}  // namespace tw
