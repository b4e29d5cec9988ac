// Small classes for the averaging tests, built in slot 1.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"

namespace gradingtest {

struct TitleDef {
    std::string type;          // itemtype as stored, e.g. "T ", "X ", "LS"
    int maxscore = 100;
    const char* weight = "0";  // item weight (method 0)
    bool drop = false;         // dropyn "Y"
    bool counted = true;       // countin "Y" / "N" (points methods)
};

struct SchemeDef {
    int method = 0;
    bool dropabs = false;
    bool dropsingle = false;
    bool noredist = false;
    bool droptype = false;
    std::vector<int> droptypes;                           // types whose drop flag is 2
    std::vector<std::pair<int, const char*>> typeweights; // type, percent
};

// A scheme of the given method with every option off.
inline SchemeDef scheme(int method)
{
    SchemeDef s;
    s.method = method;
    return s;
}

// A class with the given titles and one student per list of marks, default letter values and
// cutoffs, and the run-time scheme filled in as the editors leave it.
tw::ClassRec buildclass(const std::vector<TitleDef>& titles,
                        const std::vector<std::vector<std::string>>& marks,
                        const SchemeDef& scheme);

// Puts the class into slot 1, makes it current with student 1, fills the letter tables.
void useclass(const tw::ClassRec& c, int student = 1);

tw::Currency cur(const char* text);          // exact value of a decimal text
std::string fourplaces(tw::Currency v);      // "88.0000", "-5.5000"

// The weightsnapshot and oldpercents texts the editors write for a scheme.
std::string snapshottext(const SchemeDef& scheme);
std::string oldpercentstext(const SchemeDef& scheme);

}  // namespace gradingtest
