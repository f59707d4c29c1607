// Number and text helpers of the framework: signed angles, percentages, short numbers with
// "K", ordinal suffixes.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <string>

namespace framework {

class CMath {
public:
    CMath() = delete;

    // Degrees between a and b, negative when a turns away from b about the world up axis
    // (from (1, 0, 0) to (0, 0, 1) is -90); 0 when either is a zero vector.
    static float GetAngle(tp::Vec3 a, tp::Vec3 b);
    // 100 / value: an infinity for 0.
    static float GetPercentage(float value);
    // a x b / 100, truncated toward zero; worked in 64 bits, so large operands do not wrap,
    // and held at the int32 bounds.
    static int32_t GetPercentage(int32_t a, int32_t b);
    // 9999 is "9,999", 12345 "12.3K", 123456 "123K", 1234567 "1,235K", ten million "10KK".
    static std::string FormatNumberWithK(double value);
    // "1st", "2nd", "3rd", and "th" after every other number ("11th", "21th", "0th").
    static std::string GetIndexPostFix(int32_t n);
};

} // namespace framework
