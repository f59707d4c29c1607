// The simplex noise: its gradient table, the classic permutation and the sum over four corners.
#include <framework/utilities/noise.h>

#include <cmath>
#include <cstddef>

namespace framework::Util {

namespace {

// Computes 3D simplex noise. GetNoise skews the point onto a cubic grid to find its cell, ranks
// the offsets inside the cell to pick one of six tetrahedra, hashes the four corners into
// gradients and adds up their fading contributions. The tables are constant and nothing is stored
// between calls, so equal inputs give equal results.
constexpr std::array<std::array<int32_t, 3>, 12> kGradients{{{1, 1, 0},
                                                             {-1, 1, 0},
                                                             {1, -1, 0},
                                                             {-1, -1, 0},
                                                             {1, 0, 1},
                                                             {-1, 0, 1},
                                                             {1, 0, -1},
                                                             {-1, 0, -1},
                                                             {0, 1, 1},
                                                             {0, -1, 1},
                                                             {0, 1, -1},
                                                             {0, -1, -1}}};

// The order of the entries fixes the pattern: swapping two of them changes the noise everywhere
// they are looked up.
constexpr std::array<int32_t, 256> kPermutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// Doubled so that corner lookups up to 255 + 1 + 255 need no wrap.
constexpr std::array<int32_t, 512> kDoubled = [] {
    std::array<int32_t, 512> doubled{};
    for (size_t i = 0; i < doubled.size(); ++i)
        doubled[i] = kPermutation[i & 255];
    return doubled;
}();

// The index must lie in 0 to 511; it is not checked here, and the masking in GetNoise keeps to it.
int32_t perm(int32_t index) {
    return kDoubled[static_cast<size_t>(index)];
}

// The two factors undo each other. Skewing adds a third of the coordinate sum S to each axis,
// which makes the sum 2S, and a sixth of 2S is that same third of S.
constexpr double kSkew = 1.0 / 3.0;
constexpr double kUnskew = 1.0 / 6.0;

} // namespace

int32_t Noise::fastfloor(double v) {
    // Out-of-range doubles would make the conversion undefined; the noise repeats every 256
    // cells anyway, so clamping far inputs only changes where it is sampled.
    constexpr double kLimit = 2147483000.0;
    // Only NaN differs from itself; it is sampled as 0.
    if (!(v == v))
        v = 0;
    v = std::fmax(-kLimit, std::fmin(kLimit, v));
    const auto truncated = static_cast<int32_t>(v);
    // The cast drops the fraction toward zero, so -0.5 becomes 0 and needs the step down to -1.
    // Whole numbers at or below zero step down too: 0 gives -1, and the point then sits on the far
    // corner of that cell.
    return v > 0 ? truncated : truncated - 1;
}

double Noise::dot(const Gradient& g, double x, double y, double z) {
    return g[0] * x + g[1] * y + g[2] * z;
}

float Noise::GetNoise(double x, double y, double z) {
    const double s = (x + y + z) * kSkew;
    const int32_t i = fastfloor(x + s);
    const int32_t j = fastfloor(y + s);
    const int32_t k = fastfloor(z + s);
    // Summed as doubles, because three clamped cell numbers could overflow an int32.
    const double u = (static_cast<double>(i) + j + k) * kUnskew;
    const double x0 = x - (i - u);
    const double y0 = y - (j - u);
    const double z0 = z - (k - u);

    // Corners one and two are reached by stepping along the axis with the largest offset, then the
    // next largest. Offsets 0.5, 0.2, 0.3 step along x and then z, giving (1, 0, 0) and (1, 0, 1).
    // The last corner is (1, 1, 1) in every case.
    int32_t i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }

    // Each unit step on the skewed grid shifts all three axes back by a sixth, so the corners add
    // 1/6, 2/6 (equal to kSkew) and 3/6.
    const double x1 = x0 - i1 + kUnskew;
    const double y1 = y0 - j1 + kUnskew;
    const double z1 = z0 - k1 + kUnskew;
    const double x2 = x0 - i2 + kSkew;
    const double y2 = y0 - j2 + kSkew;
    const double z2 = z0 - k2 + kSkew;
    const double x3 = x0 - 1 + 0.5;
    const double y3 = y0 - 1 + 0.5;
    const double z3 = z0 - 1 + 0.5;

    // The mask also wraps negative cells into range: -1 becomes 255.
    const int32_t ii = i & 255;
    const int32_t jj = j & 255;
    const int32_t kk = k & 255;
    // Hashed from z outward to x; the largest index, 255 + 1 + 255, is the last entry of the
    // doubled table.
    const int32_t g0 = perm(ii + perm(jj + perm(kk))) % 12;
    const int32_t g1 = perm(ii + i1 + perm(jj + j1 + perm(kk + k1))) % 12;
    const int32_t g2 = perm(ii + i2 + perm(jj + j2 + perm(kk + k2))) % 12;
    const int32_t g3 = perm(ii + 1 + perm(jj + 1 + perm(kk + 1))) % 12;

    auto corner = [](int32_t g, double cx, double cy, double cz) {
        // The weight falls with squared distance and is then raised to the fourth power: an offset
        // of (0.5, 0.5, 0) leaves 0.1, which counts as only 0.0001.
        double w = 0.6 - cx * cx - cy * cy - cz * cz;
        if (!(w >= 0)) // NaN inputs contribute nothing either
            return 0.0;
        w *= w;
        return w * w * dot(kGradients[static_cast<size_t>(g)], cx, cy, cz);
    };
    const double h0 = corner(g0, x0, y0, z0);
    const double h1 = corner(g1, x1, y1, z1);
    const double h2 = corner(g2, x2, y2, z2);
    const double h3 = corner(g3, x3, y3, z3);

    const auto sum = static_cast<float>(h0 + h1 + h2 + h3);
    // Scales the small sum and centres it on 0.5: a sum of 0.01 gives 0.66. The origin gives
    // exactly 0.5, since its one corner in reach lies at offset zero. The result is not clamped.
    return (1.0f + 32.0f * sum) * 0.5f;
}

} // namespace framework::Util
