#include "core/sorting.h"

#include <algorithm>

#include "core/classscope.h"
#include "core/globals.h"

namespace tw {

namespace {

// Keys compare byte by byte as unsigned codes: capitals before small letters, a blank before
// letters and digits, a prefix before the longer text.
// True when a student moved (a stable sort leaves a sorted roster as it is).
template <class Less>
bool sortby(Less less)
{
    ClassRec& c = workclass();
    int n = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    if (n < 2) {
        return false;
    }
    auto first = c.students.begin() + 1;
    if (std::is_sorted(first, first + n, less)) {
        return false;
    }
    std::stable_sort(first, first + n, less);
    return true;
}

// Last name and first name compared as one text, without building it.
bool namebefore(const StudentRec& a, const StudentRec& b)
{
    const Text* pa[2] = {&a.lastname, &a.firstname};
    const Text* pb[2] = {&b.lastname, &b.firstname};
    int ia = 0, ib = 0;
    std::size_t ka = 0, kb = 0;
    for (;;) {
        while (ia < 2 && ka == pa[ia]->size()) {
            ++ia;
            ka = 0;
        }
        while (ib < 2 && kb == pb[ib]->size()) {
            ++ib;
            kb = 0;
        }
        if (ia == 2 || ib == 2) {
            return ia == 2 && ib < 2;
        }
        auto ca = static_cast<unsigned char>((*pa[ia])[ka++]);
        auto cb = static_cast<unsigned char>((*pb[ib])[kb++]);
        if (ca != cb) {
            return ca < cb;
        }
    }
}

bool idbefore(const StudentRec& a, const StudentRec& b)
{
    return a.id < b.id;
}

}  // namespace

std::vector<int> rosterorder(const ClassRec& c, bool byid)
{
    int n = std::max(0, std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1));
    std::vector<int> order(n + 1);
    for (int i = 0; i <= n; ++i) {
        order[i] = i;
    }
    auto less = [&](int a, int b) {
        return byid ? idbefore(c.students[a], c.students[b]) : namebefore(c.students[a], c.students[b]);
    };
    std::stable_sort(order.begin() + 1, order.end(), less);
    return order;
}

bool sortbyid()
{
    return sortby(idbefore);
}

bool sortbyname()
{
    return sortby(namebefore);
}

bool sortstudents()
{
    return nameid < 73 ? sortbyname() : sortbyid();
}

}  // namespace tw
