// Bit-for-bit equality of plain values, for caches that must give back exactly what was computed.
#pragma once

#include <cstring>
#include <type_traits>

namespace tp {

// -0 and +0 differ, and a NaN equals its own bits: what a cached result depends on.
template <class V>
bool sameBits(const V& a, const V& b) {
    static_assert(std::is_trivially_copyable_v<V>);
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

} // namespace tp
