// The PCG32 generator's seeding and draws, and the process's own generator.
#include <platform/maths/random.h>

#include <algorithm>
#include <limits>

namespace tp {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;
constexpr uint64_t kProcessDefaultSeed = 1;

} // namespace

void Random::reseed(uint64_t seed) {
    reseed(seed, kDefaultStream);
}

void Random::reseed(uint64_t seed, uint64_t stream) {
    // The reference seeding, so the published PCG32 sequences can be checked against.
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

float Random::value() {
    // 24 bits fit a float exactly, and the one division is correctly rounded everywhere.
    constexpr float kTop = 16777215.0f;
    return static_cast<float>(nextU32() >> 8u) / kTop;
}

float Random::range(float min, float max) {
    float t = value();
    float result = min * (1.0f - t) + max * t;
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

int32_t Random::range(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int32_t>(static_cast<int64_t>(min) + below(span));
}

int32_t Random::rangeInclusive(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    uint64_t span =
        static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min)) + 1;
    uint32_t offset = span > std::numeric_limits<uint32_t>::max()
                          ? nextU32()
                          : below(static_cast<uint32_t>(span));
    return static_cast<int32_t>(static_cast<int64_t>(min) + offset);
}

size_t Random::index(size_t count) {
    if (count == 0) {
        return 0;
    }
    // Only a 64-bit size_t can pass 32 bits; smaller counts draw the same on every platform.
    if (static_cast<uint64_t>(count) > std::numeric_limits<uint32_t>::max()) {
        return static_cast<size_t>(below64(static_cast<uint64_t>(count)));
    }
    return below(static_cast<uint32_t>(count));
}

uint32_t Random::below(uint32_t bound) {
    // Draws under 2^32 mod bound would make the low results more likely.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t draw = nextU32();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

uint64_t Random::below64(uint64_t bound) {
    uint64_t threshold = (uint64_t{0} - bound) % bound;
    for (;;) {
        uint64_t high = nextU32();
        uint64_t draw = (high << 32u) | nextU32();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

Random& processRandom() {
    static Random generator(kProcessDefaultSeed);
    return generator;
}

void seedProcessRandom(uint64_t seed) {
    processRandom().reseed(seed);
}

} // namespace tp
