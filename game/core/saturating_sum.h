#pragma once
#include <limits>

namespace game {

// a + b held at the int's ends: a stored counter or cash total that would pass 2,147,483,647
// stays there rather than wrapping negative.
inline int SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace game
