/*
 * Builds small classes in memory and installs them as the current class through the program's
 * globals. buildclass fills default letter values and cutoff set 0, then titles and students from
 * index 1 on, leaving index 0 of each list at its default. It also copies the scheme into the
 * class's run-time fields. useclass copies the result into slot 1 and selects it; the tests call
 * it before grading or listing. fourplaces and the two text builders turn values and schemes into
 * the texts the tests compare.
 */
#include "gradingtest.h"

#include <cstdio>

#include "core/globals.h"
#include "core/marks.h"
#include "core/numbers.h"

namespace gradingtest {

using namespace tw;

Currency cur(const char* text) { return leadingcurrency(text); }

// raw() counts ten-thousandths, and the magnitude is taken unsigned so the most negative raw value
// negates without overflow. Example: raw -55000 gives "-5.5000".
std::string fourplaces(Currency v)
{
    long long raw = v.raw();
    unsigned long long mag = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw)
                                     : static_cast<unsigned long long>(raw);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "", mag / 10000, mag % 10000);
    return buf;
}

ClassRec buildclass(const std::vector<TitleDef>& titles,
                    const std::vector<std::vector<std::string>>& marks, const SchemeDef& s)
{
    ClassRec c;
    // These are the letter values for rows 0 to 13 and the minimums of cutoff set 0 for rows 0 to
    // 12; row 13 has no minimum.
    const int values[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    const float mins[13] = {99.5f, 97, 92.5f, 89, 86.5f, 82.5f, 78.5f,
                            76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};
    for (int i = 0; i < 14; ++i) {
        c.lettervalues[i] = values[i];
    }
    for (int r = 0; r < 13; ++r) {
        c.roundvalues[0][r] = mins[r];
    }
    c.skipround = 0;
    c.roundset = 0;
    c.description = "Averages";
    c.ntitles = static_cast<Integer>(titles.size());
    // Each list is sized one more than the titles, so title i sits at index i.
    c.titles.resize(titles.size() + 1);
    c.itemweights.assign(titles.size() + 1, Currency());
    c.countflags.assign(titles.size() + 1, Currency());
    for (std::size_t i = 1; i <= titles.size(); ++i) {
        const TitleDef& t = titles[i - 1];
        GradeTitleRec& g = c.titles[i];
        g.title = "Item " + std::to_string(i);
        g.code = "I" + std::to_string(i);
        g.itemtype = t.type;
        g.maxscore = static_cast<Integer>(t.maxscore);
        g.weight = cur(t.weight);
        g.dropyn = t.drop ? "Y" : "N";
        g.countin = t.counted ? "Y" : "N";
        g.itemdate = "09/15/2026";
        // Only method 0 keeps the item weight here; countflags holds 1 for a counted title and 2
        // for one not counted.
        c.itemweights[i] = s.method == 0 ? g.weight : Currency();
        c.countflags[i] = t.counted ? 1 : 2;
    }
    c.weightmethod = static_cast<Integer>(s.method);
    // Each option is stored as -1 for on and 0 for off.
    c.dropabs = s.dropabs ? -1 : 0;
    c.dropsingle = s.dropsingle ? -1 : 0;
    c.noredist = s.noredist ? -1 : 0;
    c.droptype = s.droptype ? -1 : 0;
    for (int t : s.droptypes) {
        c.dropflags[t] = 2;
    }
    for (const auto& [t, w] : s.typeweights) {
        c.typeweights[t] = cur(w);
    }
    c.nstudents = static_cast<Integer>(marks.size());
    c.students.resize(marks.size() + 1);
    for (std::size_t k = 1; k <= marks.size(); ++k) {
        StudentRec st = newstudent(c);
        char last[16];
        std::snprintf(last, sizeof last, "Student%03zu", k);
        st.lastname = last;
        st.firstname = "Sam";
        st.id = std::to_string(1000 + k);
        // Marks beyond the number of titles are ignored, and missing ones stay as newstudent left
        // them.
        for (std::size_t i = 1; i <= titles.size() && i <= marks[k - 1].size(); ++i) {
            st.grades[i] = marks[k - 1][i - 1];
        }
        c.students[k] = std::move(st);
    }
    return c;
}

void useclass(const ClassRec& c, int student)
{
    classes[1] = c;
    classes[1].inuse = 10;
    curclass = 1;
    curindex = static_cast<Integer>(student);
    totalpoints = 0;  // not yet computed for this class
    // The three table calls come after slot 1 is filled and made current.
    defaultvalues();
    letternames();
    letterlegends();
}

std::string snapshottext(const SchemeDef& s)
{
    auto flag = [](bool on) { return on ? " 1" : " 0"; };
    // Example: method 2 with only dropabs on gives the method text, then ", 1, 0, 0, 0", then 26
    // entries of ", 2" for a listed drop type or ", 0" otherwise.
    std::string text = numtext(static_cast<long long>(s.method));
    text += std::string(",") + flag(s.dropabs) + "," + flag(s.dropsingle) + "," +
            flag(s.noredist) + "," + flag(s.droptype);
    for (int t = 1; t <= 26; ++t) {
        bool drop = false;
        for (int d : s.droptypes) {
            drop = drop || d == t;
        }
        text += drop ? ", 2" : ", 0";
    }
    return text;
}

std::string oldpercentstext(const SchemeDef& s)
{
    std::string text;
    // Writes one weight text per type 1 to 26, with "0" where the scheme gives none and the last
    // listing winning for a repeated type. The texts are joined by carriage returns, with none
    // after type 26.
    for (int t = 1; t <= 26; ++t) {
        std::string w = "0";
        for (const auto& [type, weight] : s.typeweights) {
            if (type == t) {
                w = weight;
            }
        }
        text += w;
        if (t < 26) {
            text += '\r';
        }
    }
    return text;
}

}  // namespace gradingtest
