/*
 * Runs the grading engine against a one-student copy of a report run's class. The constructor
 * builds scratch_ from the class's header and title tables, leaving out the roster, and reads the
 * type tables once. average, catearned and catpossible each go through with. It loads the
 * requested student's grades into the scratch's only student, swaps the scratch into the global
 * classes slot and sets curindex to 1. It then calls the engine, and finally swaps back and
 * restores curindex.
 */
#include "reportengine/rungrading.h"

#include <utility>

#include "core/classscope.h"
#include "core/globals.h"
#include "grading/categories.h"
#include "grading/rounding.h"

namespace tw {

// A slot outside 1..maxopen falls back to 1; for example, slot 0 becomes slot 1.
RunGrading::RunGrading(const ClassRec& c, Integer slot)
    : cls_(c), slot_(slot >= 1 && slot <= maxopen ? slot : Integer(1))
{
    // Everything of the class the engine reads, but the roster: the header (letter values,
    // cutoff sets, custom types), the titles with their weights and flags, the scheme.
    static_cast<ClassHeaderRec&>(scratch_) = c;
    scratch_.filepath = c.filepath;
    scratch_.titles = c.titles;
    scratch_.itemweights = c.itemweights;
    scratch_.countflags = c.countflags;
    scratch_.dropflags = c.dropflags;
    scratch_.dropabs = c.dropabs;
    scratch_.dropsingle = c.dropsingle;
    scratch_.typeweights = c.typeweights;
    scratch_.itemstate = c.itemstate;
    scratch_.typestate = c.typestate;
    scratch_.noredist = c.noredist;
    scratch_.droptype = c.droptype;
    scratch_.weightmethod = c.weightmethod;
    scratch_.inuse = 10;
    // The one student sits at index 1, so students needs two entries and index 0 stays unused.
    scratch_.nstudents = 1;
    scratch_.students.resize(2);
    // Student 0 fails with's range check, so the type tables are read with an empty grade list.
    with(0, [this] {
        tw::catcodes(codes_);
        tw::catnames(names_);
        tw::catlist(captions_);
    });
}

template <class F>
void RunGrading::with(int student, F&& f)
{
    StudentRec& s = scratch_.students[1];
    // The index must fall within both nstudents and the roster vector; any other value leaves the
    // scratch student with no grades.
    if (student >= 1 && student <= cls_.nstudents &&
        student < static_cast<int>(cls_.students.size())) {
        s.grades = cls_.students[static_cast<std::size_t>(student)].grades;
    } else {
        s.grades.clear();
    }
    // Restore is built before the swap, so it captures the old curindex; its destructor swaps the
    // class back and resets curindex even when f throws.
    struct Restore {
        ClassRec& slot;
        ClassRec& scratch;
        Integer index;
        ~Restore()
        {
            std::swap(slot, scratch);
            curindex = index;
        }
    } restore{classes[static_cast<std::size_t>(slot_)], scratch_, curindex};
    std::swap(restore.slot, scratch_);
    OnClass on(slot_);
    // The scratch holds its single student at index 1.
    curindex = 1;
    f();
}

StudentAverage RunGrading::average(int student)
{
    StudentAverage a;
    with(student, [&a] {
        // studentavg's own dispatch, but for the points methods the totals are kept as well.
        switch (workclass().weightmethod) {
        case 2:
            a.points = true;
            avgpoints(a.earned, a.possible, a.counts, a.earnedbytype, a.possiblebytype);
            break;
        case 3:
            a.points = true;
            avgpointtypes(a.earned, a.possible, a.counts, a.earnedbytype, a.possiblebytype);
            break;
        default:
            studentavg(a.counts, a.earnedbytype, a.possiblebytype);
            break;
        }
        // curavg is read only after lettergrade has run on it.
        a.grade = lettergrade(a.row);
        a.average = curavg;
    });
    return a;
}

void RunGrading::catearned(int student, TypeCounts& counts, TypeAmounts& earned,
                           TypeAmounts& possible)
{
    with(student, [&] { tw::catearned(counts, earned, possible); });
}

void RunGrading::catpossible(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    // Student 0 loads no grades, so only the class's titles feed the possible totals.
    with(0, [&] { tw::catpossible(counts, earned, possible); });
}

}  // namespace tw
