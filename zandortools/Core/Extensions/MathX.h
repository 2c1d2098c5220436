#pragma once

namespace ZandorTools::Core::Extensions {

// Small integer and interval helpers. Stateless.
class MathX {
public:
    MathX() = delete;

    // min <= value <= max (false when min > max).
    static bool Inside(float value, float min, float max);

    // p / d truncated toward zero, with r = p − d·quotient (the sign of p). A zero divisor is
    // logged as an error and gives 0 with r = 0. The one overflowing case, the most negative int
    // divided by −1, wraps to the most negative int with r = 0.
    static int EuclidianDivision(int p, int d, int& r);

    // Greatest common divisor of two positive integers by repeated remainders. Signs are
    // ignored; PGCD(a, 0) is |a| and PGCD(0, 0) is 0.
    static int PGCD(int A, int B);

    // value's position between iMin and iMax, clamped to [0, 1], carried linearly to
    // fMin..fMax; the result never leaves that interval. iMin == iMax gives fMin.
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax);
};

}  // namespace ZandorTools::Core::Extensions
