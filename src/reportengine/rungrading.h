// The averaging engine and the grade-type tables on a report run's class. The engine works on
// the class handed to it and the current student (workclass(), curindex), while a report reads only its
// run: for each call a scratch class made from the run's class, holding just the one student,
// stands in the run's slot, and the slot and curindex are put back before the call
// returns. The live class is neither read nor changed; no event is processed in between.
#pragma once

#include <array>

#include "core/records.h"
#include "grading/averages.h"

namespace tw {

// One student's average as the report blocks show it.
struct StudentAverage {
    bool points = false;        // a points method: "TOTAL POINTS: " instead of "AVERAGE IS: "
    Currency average;           // curavg after lettergrade: rounded to two decimals
    Currency earned, possible;  // the points totals (points methods)
    Text grade;                 // lettergrade's text
    Integer row = 0;            // the letter row
    TypeCounts counts{};        // per type, as the engine left them
    TypeAmounts earnedbytype{}, possiblebytype{};
};

class RunGrading {
public:
    // `slot` is the class slot the run was made for (totalpoints belongs to it).
    RunGrading(const ClassRec& c, Integer slot);

    // The average by the class's method (points methods with their totals), then the letter.
    StudentAverage average(int student);
    // Per type, the student's marks that count (catearned) and the class's titles (catpossible).
    void catearned(int student, TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);
    void catpossible(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);
    // The class's type codes, descriptions and list captions, entries 1..26.
    const std::array<Text, 27>& codes() const { return codes_; }
    const std::array<Text, 27>& names() const { return names_; }
    const std::array<Text, 27>& captions() const { return captions_; }

private:
    template <class F>
    void with(int student, F&& f);

    const ClassRec& cls_;
    Integer slot_;
    ClassRec scratch_;
    std::array<Text, 27> codes_, names_, captions_;
};

}  // namespace tw
