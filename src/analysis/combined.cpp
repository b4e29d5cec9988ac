#include "analysis/combined.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/text.h"

namespace tw {

namespace {

// An entry being built: its class groups (position in the class, slot) and its ID, apart until
// the entry's text is made.
struct Entry {
    std::vector<std::pair<int, int>> groups;
    Text id;
};

// The entry's text: its groups, each position "//" slot "//", then the ID. The report reads the
// groups back by their "//" and counts them by the number of "//", so an ID of any text must
// add none: a slash that follows a slash is written after a backslash.
Text entrytext(const Entry& e)
{
    Text out;
    for (const auto& [position, slot] : e.groups) {
        out += std::to_string(position) + "//" + std::to_string(slot) + "//";
    }
    for (std::size_t i = 0; i < e.id.size(); ++i) {
        if (e.id[i] == '/' && i > 0 && e.id[i - 1] == '/') {
            out += '\\';
        }
        out += e.id[i];
    }
    return out;
}

}  // namespace

Text mergedtext(const StudentRec& s, Integer nameid)
{
    if (nameid > 70) {
        return s.id;
    }
    return Text(trim(s.lastname)) + ", " + Text(trim(s.firstname));
}

MergedStudents mergestudents(const std::vector<int>& classslots, Integer nameid)
{
    std::vector<Entry> entries;
    std::vector<MergedLine> lines;
    // The first entry of each ID, by the ID as compared.
    std::unordered_map<Text, int> byid;
    bool seeded = false;
    for (int slot : classslots) {
        if (slot < 1 || slot > maxopen) {
            continue;
        }
        const ClassRec& c = classes[static_cast<std::size_t>(slot)];
        for (int j = 1; j <= c.nstudents && static_cast<std::size_t>(j) < c.students.size(); ++j) {
            const StudentRec& s = c.students[static_cast<std::size_t>(j)];
            const Text key = ucase(trim(s.id));
            // A student without an ID is nobody's match: two such students are two reports.
            if (seeded && !key.empty()) {
                if (auto it = byid.find(key); it != byid.end()) {
                    Entry& e = entries[static_cast<std::size_t>(it->second)];
                    e.groups.emplace_back(j, slot);
                    e.id = ucase(s.id);
                    continue;
                }
            }
            if (!key.empty()) {
                byid.emplace(key, static_cast<int>(entries.size()));
            }
            entries.push_back({{{j, slot}}, s.id});
            lines.push_back({mergedtext(s, nameid), static_cast<int>(entries.size())});
        }
        seeded = true;
    }
    MergedStudents m;
    m.reportlist.reserve(entries.size() + 1);
    for (const Entry& e : entries) {
        m.reportlist.push_back(entrytext(e));
    }
    m.lines = std::move(lines);
    return m;
}

void keepentries(MergedStudents& merged, const std::vector<int>& chosen)
{
    std::vector<Text> kept{Text()};
    for (int k : chosen) {
        if (k >= 1 && k <= merged.entrycount()) {
            kept.push_back(merged.reportlist[static_cast<std::size_t>(k)]);
        }
    }
    merged.reportlist = std::move(kept);
}

}  // namespace tw
