#pragma once
// The number formats of the game's labels.
#include <string>

namespace game {

// At least `digits` digits with leading zeros, the sign in front: 7 -> "007", -7 -> "-007".
std::string ZeroPadded(int value, int digits);
// Nine digits with leading zeros and a comma between groups of three: 1234 -> "000,001,234".
// Larger values keep all their digits and groups (1234567890 -> "1,234,567,890"); negative values
// put the sign in front (-3 -> "-000,000,003").
std::string GroupedNineDigits(int value);

} // namespace game
