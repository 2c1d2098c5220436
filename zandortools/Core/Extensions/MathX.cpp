/*
 * Interval tests and remapping for floats, and division and greatest common divisor for ints. The
 * integer functions compute in 64 bits and deal with a zero divisor before dividing.
 */
#include "zandortools/Core/Extensions/MathX.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace ZandorTools::Core::Extensions {

bool MathX::Inside(float value, float min, float max) {
    return min <= value && value <= max;
}

int MathX::EuclidianDivision(int p, int d, int& r) {
    if (d == 0) {
        Engine::Log::Error("MathX.EuclidianDivision: division by zero");
        r = 0;
        return 0;
    }
    // In 64 bits the most negative int over −1 does not overflow; narrowing it back wraps.
    const int64_t quotient = static_cast<int64_t>(p) / d;
    // The remainder follows the sign of p: −7 by 2 gives quotient −3 and r = −1.
    r = static_cast<int>(static_cast<int64_t>(p) % d);
    return static_cast<int>(quotient);
}

int MathX::PGCD(int A, int B) {
    // Widening before negating gives the most negative int a magnitude as well.
    int64_t a = A < 0 ? -static_cast<int64_t>(A) : A;
    int64_t b = B < 0 ? -static_cast<int64_t>(B) : B;
    int64_t larger = std::max(a, b);
    int64_t smaller = std::min(a, b);
    if (smaller == 0) {
        return static_cast<int>(larger);
    }
    // For 12 and 18 the remainders are 6, then 0, so the result is 6.
    int64_t remainder = larger % smaller;
    while (remainder != 0) {
        larger = smaller;
        smaller = remainder;
        remainder = larger % smaller;
    }
    return static_cast<int>(smaller);
}

float MathX::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    // The target interval may run downwards, and std::clamp needs its bounds in order.
    const float mapped = Engine::MathUtil::Remap(value, iMin, iMax, fMin, fMax);
    // Rounding in the interpolation must not step outside the target interval.
    return std::clamp(mapped, std::min(fMin, fMax), std::max(fMin, fMax));
}

}  // namespace ZandorTools::Core::Extensions
