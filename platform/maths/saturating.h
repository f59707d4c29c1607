// Counters kept in 32 bits, as stored, that must not wrap when a stored value is already huge.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tp {

constexpr int32_t saturateToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// counter + amount, stopping at the int32 bounds.
constexpr int32_t addSaturating(int32_t counter, int64_t amount) {
    // Both operands fit in 33 bits, so the int64 sum cannot overflow.
    const int64_t wide = std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min() * 2LL,
                                             std::numeric_limits<int32_t>::max() * 2LL);
    return saturateToInt32(static_cast<int64_t>(counter) + wide);
}

} // namespace tp
