#include <gtest/gtest.h>

#include "core/types.h"

using namespace tw;

// Two decimals from the exact fixed-point value: a half cent always goes away from zero,
// whatever a binary double of the same value would round to.
TEST(TwoDecimals, HalvesAwayFromZeroFromTheExactValue)
{
    struct Case {
        std::int64_t raw;  // ten-thousandths
        const char* text;
    } cases[] = {
        {260750, "26.08"},     // 26.075 is 26.07499.. as a double
        {1389850, "138.99"},   // 138.985 is 138.98500.. as a double
        {1389849, "138.98"},
        {860000, "86.00"},
        {5, "0.00"},
        {50, "0.01"},
        {4950, "0.50"},
        {9950, "1.00"},
        {0, "0.00"},
        {-50, "-0.01"},
        {-49, "0.00"},         // no minus sign on a value that shows as zero
        {-260750, "-26.08"},
        {123456789, "12345.68"},
        {INT64_MAX, "922337203685477.58"},
        {INT64_MIN, "-922337203685477.58"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(twodecimals(Currency::fromRaw(k.raw)), k.text) << k.raw;
    }
    EXPECT_EQ(twodecimals(Currency::fromRaw(260750), ','), "26,08");
}
