#pragma once
// std::bit_cast for every standard library the game is built with: the browser's libc++ has no
// std::bit_cast yet, while both compilers offer the builtin it is made of.
#include <type_traits>

namespace eng {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

} // namespace eng
