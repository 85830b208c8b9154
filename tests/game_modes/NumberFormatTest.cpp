/*
 * Checks the two score and wave number formats at zero, at their full width and at both ends of
 * int.
 */
#include "game/modes/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The width counts digits and not the sign, so -7 becomes -007, and longer numbers are not cut.
TEST(NumberFormat, ThreeDigitsWithLeadingZeros) {
    const std::pair<int, const char*> cases[] = {
        {0, "000"},     {7, "007"},   {42, "042"},      {999, "999"},
        {1000, "1000"}, {-7, "-007"}, {-1234, "-1234"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(game::ZeroPadded(value, 3), text) << value;
}

// A tenth digit opens a fourth group. INT_MIN has no positive int counterpart, so it catches a
// plain negation.
TEST(NumberFormat, NineDigitsInGroupsOfThree) {
    const std::pair<int, const char*> cases[] = {
        {0, "000,000,000"},
        {1234, "000,001,234"},
        {999'999'999, "999,999,999"},
        {1'000'000, "001,000,000"},
        {1'000'000'000, "1,000,000,000"},
        {INT_MAX, "2,147,483,647"},
        {-3, "-000,000,003"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(game::GroupedNineDigits(value), text) << value;
}

} // namespace
