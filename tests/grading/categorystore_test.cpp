// Storing the class's own categories: the checks, upper-casing, and the reset.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "grading/categorystore.h"
#include "gradingtest.h"

using namespace tw;
using namespace gradingtest;

namespace {

// Letters are raised, while digits and empty text come back unchanged; the high-byte pairs pin the
// mapping of bytes above ASCII as it stands.
TEST(CategoryStore, UpperCaseOfClassText)
{
    const std::pair<Text, Text> cases[] = {
        {"ab", "AB"}, {"Z9", "Z9"}, {"\xe9\xff", "\xc9\x9f"}, {"\x9a\xf7", "\x8a\xf7"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(uppercode(in), out) << in;
    }
}

// The class has titles M1, S2 and M1 and one student. checkcat gives empty for a blank description
// or code. It gives duplicate when the upper-cased, blank-padded code equals another type's code
// ("x" becomes "X "), and ok for the type's own current code. storecat keeps the description as
// typed, upper-cases the code and renames every title that had the old code.
TEST(CategoryStore, ChecksStoresAndResets)
{
    ClassRec c = buildclass({{"M1"}, {"S2"}, {"M1"}}, {{"90", "80", "70"}}, scheme(0));
    useclass(c);
    EXPECT_EQ(checkcat(14, "Lab", ""), CatCheck::empty);
    EXPECT_EQ(checkcat(14, " ", "LB"), CatCheck::empty);
    EXPECT_EQ(checkcat(14, "Lab", "s2"), CatCheck::duplicate);
    EXPECT_EQ(checkcat(14, "Lab", "x"), CatCheck::duplicate);  // "X " extra credit
    EXPECT_EQ(checkcat(14, "Lab", "  "), CatCheck::empty);
    EXPECT_EQ(checkcat(14, "Lab", "M1"), CatCheck::ok);
    EXPECT_EQ(storecat(14, "Lab ", "lb"), "LB");
    ClassRec& k = classes[curclass];
    EXPECT_EQ(k.customcats[1], "Lab ~LB");
    EXPECT_EQ(k.titles[1].itemtype, "LB");
    EXPECT_EQ(k.titles[2].itemtype, "S2");
    EXPECT_EQ(k.titles[3].itemtype, "LB");
    // The new code now belongs to type 14 only.
    EXPECT_EQ(checkcat(15, "Other", "lb"), CatCheck::duplicate);
    k.changed = 0;
    // resetcats returns true and sets changed to -1 only when something actually goes back to the
    // defaults.
    EXPECT_TRUE(resetcats());
    EXPECT_EQ(k.changed, -1);
    EXPECT_EQ(k.customcats[1], "M1  -  Miscellaneous");
    EXPECT_EQ(k.titles[1].itemtype, "M1");
    // Already at the defaults: nothing changes.
    k.changed = 0;
    EXPECT_FALSE(resetcats());
    EXPECT_EQ(k.changed, 0);
}

}  // namespace
