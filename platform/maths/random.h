// The random numbers every platform draws the same: PCG32 and the ranges built on it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tp {

// PCG32 (XSH-RR output over a 64-bit LCG), written out in full so every compiler, standard
// library and word size draws the same sequence from the same seed. Ranges are built from the
// raw 32-bit draws by fixed rules too.
class Random {
public:
    explicit Random(uint64_t seed) { reseed(seed); }
    Random(uint64_t seed, uint64_t stream) { reseed(seed, stream); }

    void reseed(uint64_t seed);
    void reseed(uint64_t seed, uint64_t stream);

    uint32_t nextU32();

    // Uniform in [0, 1], both ends included, on a grid of 2^24 steps.
    float value();

    // Uniform in [min, max], both ends included.
    float range(float min, float max);

    // Uniform in [min, max): the top is excluded. Gives min when max <= min.
    int32_t range(int32_t min, int32_t max);

    // Uniform in [min, max], both ends included. Gives min when max <= min.
    int32_t rangeInclusive(int32_t min, int32_t max);

    // Uniform in [0, count); 0 when count is 0.
    size_t index(size_t count);

private:
    // Unbiased draw in [0, bound) for bound >= 1, by rejection.
    uint32_t below(uint32_t bound);
    uint64_t below64(uint64_t bound);

    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

// The generator every game draw goes through. Starts from seed 1, so runs repeat unless the
// application seeds it (from --seed or the time).
Random& processRandom();
void seedProcessRandom(uint64_t seed);

} // namespace tp
