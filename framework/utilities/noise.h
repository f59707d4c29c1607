// The 3D simplex noise that the camera shake samples, the same on every platform.
#pragma once

#include <array>
#include <cstdint>

namespace framework::Util {

// 3D simplex noise over the classic fixed permutation, as the camera shake samples it.
// Arithmetic is in double until the last step, so the values are the same on every platform.
class Noise {
public:
    // Nominally in [0, 1]; 0.5 at the lattice origin.
    static float GetNoise(double x, double y, double z);

private:
    using Gradient = std::array<int32_t, 3>;

    // Truncation for v > 0, truncation minus 1 otherwise (0 gives -1).
    static int32_t fastfloor(double v);
    static double dot(const Gradient& g, double x, double y, double z);
};

} // namespace framework::Util
