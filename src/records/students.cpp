/*
 * Maintains a roster whose students sit at indices 1..nstudents of c.students, with slot 0 unused.
 * count bounds nstudents by the vector, so every loop here stays inside it, and appendstudent and
 * removestudent resize the vector to exactly nstudents + 1 slots. StudentKey wraps the RowKey that
 * studentrow gives, and findstudents matches keys through one hash map built for each call.
 */
#include "records/students.h"

#include <unordered_map>
#include <algorithm>
#include <map>
#include <tuple>

#include "core/text.h"

namespace tw {

bool blankfield(std::string_view s)
{
    return trim(s).empty();
}

namespace {

int count(const ClassRec& c)
{
    // E.g. nstudents 10 with 6 slots gives 5; an empty vector gives 0, so no loop runs.
    return std::clamp<int>(c.nstudents, 0, std::max<int>(0, static_cast<int>(c.students.size()) - 1));
}

Text namepart(const StudentRec& s)
{
    // E.g. "Lee " and " Ann" give "Lee, Ann".
    Text t(trim(s.lastname));
    t += ", ";
    t += trim(s.firstname);
    return t;
}

}  // namespace

std::vector<Text> studententries(const ClassRec& c, Integer mode)
{
    const int n = count(c);
    std::vector<Text> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const StudentRec& s = c.students[i];
        switch (mode) {
        // Mode 68 leaves the ID untrimmed; fillstudentlist may trim it.
        case 68: out.push_back(namepart(s) + '\t' + s.id); break;
        case 73: out.push_back(' ' + s.id); break;
        case 82: out.push_back(' ' + Text(trim(s.id)) + '\t' + namepart(s)); break;
        default: out.push_back(namepart(s)); break;
        }
    }
    return out;
}

int studenttabstop(const ClassRec& c, Integer mode)
{
    switch (mode) {
    case 82: return 56;
    case 68: return c.maxlastlen + c.maxfirstlen + 95;
    default: return c.maxlastlen + c.maxfirstlen + 80;
    }
}

std::vector<int> idclashes(const ClassRec& c, std::string_view id, int self)
{
    const std::string_view want = trim(id);
    std::vector<int> out;
    const int n = count(c);
    for (int i = 1; i <= n; ++i) {
        // Trimmed IDs compare exactly, so upper and lower case differ, and `self` is skipped.
        if (i != self && trim(c.students[i].id) == want) {
            out.push_back(i);
        }
    }
    return out;
}

void appendstudent(ClassRec& c, StudentRec s)
{
    const int n = count(c) + 1;
    // E.g. nstudents 3 with 6 slots: resize to 4, push to index 4, nstudents becomes 4.
    c.students.resize(static_cast<std::size_t>(n));  // drops a stale tail left by a deletion
    c.students.push_back(std::move(s));
    c.nstudents = static_cast<Integer>(n);
}

void removestudent(ClassRec& c, int index)
{
    const int n = count(c);
    if (index < 1 || index > n) {
        return;
    }
    c.students.erase(c.students.begin() + index);
    // E.g. n 5, removing 2: later students shift down, then resize to 5 leaves slots 0..4 and
    // nstudents 4.
    c.students.resize(static_cast<std::size_t>(n));  // places 0..n-1
    c.nstudents = static_cast<Integer>(n - 1);
}

void recomputemaxlens(ClassRec& c)
{
    // Reset first, so an empty roster gives 0.
    c.maxlastlen = 0;
    c.maxfirstlen = 0;
    const int n = count(c);
    for (int i = 1; i <= n; ++i) {
        c.maxlastlen = std::max<Integer>(c.maxlastlen, static_cast<Integer>(trim(c.students[i].lastname).size()));
        c.maxfirstlen = std::max<Integer>(c.maxfirstlen, static_cast<Integer>(trim(c.students[i].firstname).size()));
    }
}

StudentKey studentkey(const ClassRec& c, int i)
{
    return StudentKey{studentrow(c, i)};
}

int findstudent(const ClassRec& c, const StudentKey& k)
{
    return findstudent(c, k.row);
}

std::vector<StudentKey> studentkeys(const ClassRec& c)
{
    const int n = count(c);
    std::vector<StudentKey> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        out.push_back(studentkey(c, i));
    }
    return out;
}

std::vector<int> findstudents(const ClassRec& c, const std::vector<StudentKey>& keys)
{
    const int n = count(c);
    std::unordered_map<RowKey, int> at;
    at.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        // emplace keeps the first index for a repeated row; keys not found yield 0.
        at.emplace(studentrow(c, i), i);
    }
    std::vector<int> out;
    out.reserve(keys.size());
    for (const StudentKey& k : keys) {
        auto it = at.find(k.row);
        out.push_back(it != at.end() ? it->second : 0);
    }
    return out;
}

}  // namespace tw
