#pragma once
// Sums of the player's counts (coins, diamonds, lives, fruit) stop at the ends
// of the int range instead of wrapping round: a rich player who earns more
// stays rich, and never turns into one who has spent.

#include <algorithm>
#include <climits>

inline int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
