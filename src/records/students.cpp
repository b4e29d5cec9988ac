#include "records/students.h"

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
    return std::clamp<int>(c.nstudents, 0, std::max<int>(0, static_cast<int>(c.students.size()) - 1));
}

Text namepart(const StudentRec& s)
{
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
        if (i != self && trim(c.students[i].id) == want) {
            out.push_back(i);
        }
    }
    return out;
}

void appendstudent(ClassRec& c, StudentRec s)
{
    const int n = count(c) + 1;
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
    c.students.resize(static_cast<std::size_t>(n));  // places 0..n-1
    c.nstudents = static_cast<Integer>(n - 1);
}

void recomputemaxlens(ClassRec& c)
{
    c.maxlastlen = 0;
    c.maxfirstlen = 0;
    const int n = count(c);
    for (int i = 1; i <= n; ++i) {
        c.maxlastlen = std::max<Integer>(c.maxlastlen, static_cast<Integer>(trim(c.students[i].lastname).size()));
        c.maxfirstlen = std::max<Integer>(c.maxfirstlen, static_cast<Integer>(trim(c.students[i].firstname).size()));
    }
}

namespace {
// A student's name and ID, the record a key holds: one rule for every lookup below.
using NameId = std::tuple<const Text&, const Text&, const Text&>;
NameId nameidof(const StudentRec& s) { return NameId(s.lastname, s.firstname, s.id); }
NameId nameidof(const StudentKey& k) { return NameId(k.lastname, k.firstname, k.id); }
}  // namespace

StudentKey studentkey(const ClassRec& c, int i)
{
    const StudentRec& s = c.students[static_cast<std::size_t>(i)];
    StudentKey k{s.lastname, s.firstname, s.id, 0};
    for (int j = 1; j < i; ++j) {
        k.ordinal += nameidof(c.students[static_cast<std::size_t>(j)]) == nameidof(s);
    }
    return k;
}

int findstudent(const ClassRec& c, const StudentKey& k)
{
    const int n = count(c);
    int seen = 0;
    for (int i = 1; i <= n; ++i) {
        if (nameidof(c.students[static_cast<std::size_t>(i)]) == nameidof(k) && seen++ == k.ordinal) {
            return i;
        }
    }
    return 0;
}

std::vector<StudentKey> studentkeys(const ClassRec& c)
{
    const int n = count(c);
    std::vector<StudentKey> out;
    out.reserve(static_cast<std::size_t>(n));
    std::map<NameId, int> seen;
    for (int i = 1; i <= n; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        int& before = seen[nameidof(s)];
        out.push_back(StudentKey{s.lastname, s.firstname, s.id, before++});
    }
    return out;
}

std::vector<int> findstudents(const ClassRec& c, const std::vector<StudentKey>& keys)
{
    // Each name and ID of the roster with the positions that carry it, in roster order.
    const int n = count(c);
    std::map<NameId, std::vector<int>> at;
    for (int i = 1; i <= n; ++i) {
        at[nameidof(c.students[static_cast<std::size_t>(i)])].push_back(i);
    }
    std::vector<int> out;
    out.reserve(keys.size());
    for (const StudentKey& k : keys) {
        auto it = at.find(nameidof(k));
        const bool there = it != at.end() && k.ordinal >= 0 && k.ordinal < static_cast<int>(it->second.size());
        out.push_back(there ? it->second[static_cast<std::size_t>(k.ordinal)] : 0);
    }
    return out;
}

}  // namespace tw
