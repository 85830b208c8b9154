#include "game/modes/NumberFormat.h"

#include <cstdint>
#include <fmt/format.h>

namespace game {

namespace {
// The magnitude as a positive 64-bit number, so that the lowest int has one too.
uint64_t magnitude(int value) {
    return value < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
}
} // namespace

std::string ZeroPadded(int value, int digits) {
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude(value), digits);
}

std::string GroupedNineDigits(int value) {
    const std::string digits = fmt::format("{:09}", magnitude(value));
    std::string out = value < 0 ? "-" : "";
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

} // namespace game
