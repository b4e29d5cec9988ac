/*
 * Builds one student's progress points from a class record. Each grade title k, from 1 up to the
 * usable count, gives a label (its code) and a value (the mark as a percent of the title's maximum
 * score). graphallpoints and graphsomepoints both add points through addpoint. markof and
 * titlecount keep every read inside the stored vectors, so a short grades list or an ntitles
 * larger than the title list gives blank marks or fewer points instead of a read past the end.
 * typesinuse lists the category codes that any title uses.
 */
#include "analysis/progress.h"

#include <array>

#include "analysis/stats.h"
#include "core/text.h"
#include "grading/categories.h"

namespace tw {

namespace {

std::string_view markof(const ClassRec& cls, int student, int k)
{
    // Student 0 is unused, so position 0 and positions past the list read as a blank mark, as does
    // a title past the student's grades list.
    if (student < 1 || student >= static_cast<int>(cls.students.size())) {
        return {};
    }
    const auto& g = cls.students[static_cast<std::size_t>(student)].grades;
    return static_cast<std::size_t>(k) < g.size() ? std::string_view(g[static_cast<std::size_t>(k)]) : std::string_view();
}

int titlecount(const ClassRec& cls)
{
    // Entry 0 of titles is unused, so at most size − 1 titles count: ntitles 8 with 6 stored
    // entries gives 5, and an empty list gives −1 and no points.
    return std::min<int>(cls.ntitles, static_cast<int>(cls.titles.size()) - 1);
}

void addpoint(ProgressPoints& pts, const ClassRec& cls, int student, int k)
{
    const GradeTitleRec& t = cls.titles[static_cast<std::size_t>(k)];
    pts.labels.push_back(t.code);
    pts.values.push_back(static_cast<double>(progresspoint(markof(cls, student, k), t.maxscore)));
}

}  // namespace

std::string studenttext(const StudentRec& s, int nameid)
{
    std::string names = ucase(trim(s.firstname)) + " " + ucase(trim(s.lastname));
    switch (nameid) {
    case 68:
        return names + " " + s.id;
    case 73:
        return s.id;
    case 82:
        return s.id + " " + names;
    default:
        return names;
    }
}

std::int64_t progresspoint(std::string_view mark, Integer maxscore)
{
    // Compared without trimming, unlike isspecialmark in stats.cpp, so a padded special mark goes
    // on to markpercent.
    if (mark == "NON" || mark == "CUT" || mark == "EXC" || mark == "NEW" || mark == "ABS") {
        return 0;
    }
    std::int64_t p = 0;
    // A zero maximum score makes markpercent fail, so the point is 0 and nothing is divided by
    // zero.
    return markpercent(mark, maxscore, p) ? p : 0;
}

ProgressPoints graphallpoints(const ClassRec& cls, int student)
{
    ProgressPoints pts;
    for (int k = 1; k <= titlecount(cls); ++k) {
        addpoint(pts, cls, student, k);
    }
    return pts;
}

std::optional<ProgressPoints> graphsomepoints(const ClassRec& cls, int student,
                                              const std::vector<std::string>& codes)
{
    ProgressPoints pts;
    for (const std::string& code : codes) {
        for (int k = 1; k <= titlecount(cls); ++k) {
            // The outer loop over codes puts all titles of the first code before those of the
            // second, and a code given twice adds its titles twice.
            if (sametype(cls.titles[static_cast<std::size_t>(k)].itemtype, code)) {
                addpoint(pts, cls, student, k);
            }
        }
    }
    if (pts.values.size() < 2) {
        return std::nullopt;
    }
    return pts;
}

std::vector<TypeEntry> typesinuse(const ClassRec& cls)
{
    std::array<Text, 27> codes, captions;
    catcodes(codes);
    catlist(captions);
    std::vector<TypeEntry> out;
    for (int t = 1; t <= ntypes; ++t) {
        for (int k = 1; k <= titlecount(cls); ++k) {
            if (sametype(cls.titles[static_cast<std::size_t>(k)].itemtype, codes[static_cast<std::size_t>(t)])) {
                out.push_back({codes[static_cast<std::size_t>(t)], captions[static_cast<std::size_t>(t)]});
                // The break lists each type once, however many titles use it; the output follows
                // the type table's order, not the titles'.
                break;
            }
        }
    }
    return out;
}

}  // namespace tw
