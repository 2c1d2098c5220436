/*
 * Implements scalar and vector easing, angle arithmetic in degrees, damped smoothing and 2D noise.
 * The scalar functions build on a few primitives: Clamp01 bounds the interpolation factors, Repeat
 * does the wrapping behind PingPong and DeltaAngle, and the angle functions use DeltaAngle to
 * reduce their work to a plain number line. Each SmoothDamp call advances one step and leaves the
 * new velocity in the caller's variable, which must be passed back on the next call. The noise
 * hashes lattice corners through a constant table, so it keeps no state between calls.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"

namespace Engine {

namespace {

// The reference permutation of improved gradient noise; fixed so that noise fields are the same
// in every run and on every machine.
constexpr std::array<uint8_t, 256> kPermutation = {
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

// With 256 entries and 256 possible byte values, finding no duplicate proves that none is missing
// either.
constexpr bool IsPermutation(const std::array<uint8_t, 256>& table) {
    std::array<bool, 256> seen{};
    for (uint8_t value : table) {
        if (seen[value]) {
            return false;
        }
        seen[value] = true;
    }
    return true;
}
static_assert(IsPermutation(kPermutation), "noise table must hold every byte once");

// The mask wraps the index, so callers may add offsets first: PerlinNoise reaches at most 255 +
// 255 + 1 = 511, which reads entry 255.
int Hash(int i) {
    return kPermutation[static_cast<size_t>(i & 255)];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1. The first and second derivatives are zero at both ends, so
// neighbouring noise cells join without a visible crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The twelve edge gradients of the 3D noise, taken in the z = 0 plane.
float Gradient(int hash, float x, float y) {
    // The low four bits pick the gradient and its signs. Hash 1 gives -x + y, hash 5 gives -x
    // because its second term is the dropped z, and hash 12 gives y + x.
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// The lattice cell of a coordinate, wrapped to the table size, and the offset inside the cell.
// fmod keeps this defined for coordinates far beyond the int range.
void Cell(float coordinate, int& cell, float& offset) {
    // Floor, unlike truncation, keeps the offset non-negative for negative coordinates: -0.25 has
    // floor -1, so its offset is 0.75 and its cell is 255.
    const float floored = std::floor(coordinate);
    offset = coordinate - floored;
    float wrapped = std::fmod(floored, 256.0f);
    if (wrapped < 0.0f) {
        wrapped += 256.0f;
    }
    cell = static_cast<int>(wrapped) & 255;
}

}  // namespace

// A NaN value fails both comparisons and is returned unchanged. The bounds must satisfy min <=
// max.
float MathUtil::Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int MathUtil::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float MathUtil::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float MathUtil::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MathUtil::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// The bounds may be descending: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75. The equality
// test prevents a division by zero.
float MathUtil::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// Mapping 0..10 to 100..200 carries 5 to 150 and holds 15 at 200, where RemapUnclamped gives 250.
float MathUtil::Remap(float value, float inMin, float inMax, float outMin, float outMax) {
    return Lerp(outMin, outMax, InverseLerp(inMin, inMax, value));
}

float MathUtil::RemapUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    if (inMin == inMax) {
        return outMin;
    }
    return LerpUnclamped(outMin, outMax, (value - inMin) / (inMax - inMin));
}

float MathUtil::Repeat(float t, float length) {
    // Written as a negated comparison so that a NaN length is caught too.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // Floor wraps negative t upwards: t = -1 with length 3 gives -1 + 3 = 2.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for t just below a multiple of it.
    return wrapped >= length ? 0.0f : Clamp(wrapped, 0.0f, length);
}

float MathUtil::PingPong(float t, float length) {
    // One full bounce takes twice the length. For t = 4 and length 3, wrapped is 4 and the result
    // is 3 - 1 = 2, on the way back down.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::abs(wrapped - length);
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta can never satisfy this test, so the step below is taken with its sign
    // reversed.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float MathUtil::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at both ends; t = 0.25 becomes 0.0625 * 2.5 = 0.15625.
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

bool MathUtil::Approximately(float a, float b) {
    // The relative tolerance shrinks to nothing near zero, so the epsilon term takes over once the
    // larger magnitude falls below about 0.95. At 1000 the allowed difference is about 0.001.
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

float MathUtil::DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it wraps to 340 and then
    // becomes -20. Exactly half a turn comes out as +180, whichever way it was given.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// The result is not wrapped: going from 350 to 10 with t = 1 gives 370.
float MathUtil::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MathUtil::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the target is returned exactly as passed. Otherwise the step runs towards
    // current + delta, so the result may lie outside 0..360.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float MathUtil::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                           float maxSpeed, float deltaTime) {
    // Returning early also preserves the velocity when current already equals target; the stop
    // test at the end would otherwise clear it on a zero-length step.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // A critically damped spring, integrated with a polynomial fit of exp(−ωt) that is stable
    // for any step.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // At x = 1 this gives 1 / 2.715, about 0.3683, against 0.3679 for the true exponential.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Speed is limited by shortening the gap that the spring sees. With maxSpeed 10 and smoothTime
    // 0.5, a target 100 away is treated as one 5 away. An infinite maxSpeed leaves the gap as it
    // is.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    // The spring's offset after the step is (change + temp) * decay, and its velocity is the
    // derivative of that expression. Both must use the same temp, computed from the old velocity.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // The velocity is cleared along with the position, or the next call would start with speed
        // left over from before the stop.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float MathUtil::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                           float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

glm::vec3 MathUtil::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 originalTarget = target;
    // The length of the whole gap is capped, not each axis, so limiting the speed does not bend
    // the path.
    const glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const glm::vec3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Past the target when the step's start and end lie on opposite sides of it.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = glm::vec3(0.0f);
    }
    return output;
}

glm::vec3 MathUtil::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& currentVelocity,
                               float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

float MathUtil::SmoothDampAngle(float current, float target, float& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime) {
    // Moves the target to its nearest equivalent angle: current 350 and target 10 become 350 and
    // 370. The output therefore runs on past 360 instead of jumping back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float MathUtil::SmoothDampAngle(float current, float target, float& currentVelocity,
                                float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed,
                           Time::DeltaTime());
}

float MathUtil::PerlinNoise(float x, float y) {
    // An infinite or NaN coordinate has no lattice cell, and converting the resulting NaN to int
    // would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    int xi = 0;
    int yi = 0;
    float xf = 0.0f;
    float yf = 0.0f;
    Cell(x, xi, xf);
    Cell(y, yi, yf);
    const float u = Fade(xf);
    const float v = Fade(yf);
    // Hashing x, adding y and hashing again gives each corner a value that depends only on its
    // lattice position. Cells sharing a corner thus agree on its gradient, which keeps the field
    // continuous. The pattern repeats every 256 units on each axis.
    const int a = Hash(xi) + yi;
    const int b = Hash(xi + 1) + yi;
    // Each corner contributes its gradient dotted with the offset from that corner. On a lattice
    // point, the only corner with any weight has a zero offset, hence the result 0.5.
    const float n00 = Gradient(Hash(a), xf, yf);
    const float n10 = Gradient(Hash(b), xf - 1.0f, yf);
    const float n01 = Gradient(Hash(a + 1), xf, yf - 1.0f);
    const float n11 = Gradient(Hash(b + 1), xf - 1.0f, yf - 1.0f);
    const float noise = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    // The 2D field stays within [−1, 1]; shift it into [0, 1].
    return Clamp01((noise + 1.0f) * 0.5f);
}

glm::vec3 MathUtil::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float distanceSquared = glm::dot(delta, delta);
    // The zero test avoids dividing by a zero length. The sign test is needed because squaring
    // would make a step of -2 look like a reach of 2.
    if (distanceSquared == 0.0f ||
        (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(distanceSquared) * maxDistanceDelta;
}

glm::vec2 MathUtil::MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistanceDelta) {
    const glm::vec2 delta = target - current;
    const float distanceSquared = glm::dot(delta, delta);
    if (distanceSquared == 0.0f ||
        (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(distanceSquared) * maxDistanceDelta;
}

glm::vec3 MathUtil::ClampMagnitude(glm::vec3 vector, float maxLength) {
    const float lengthSquared = glm::dot(vector, vector);
    // Comparing squares spares the square root for vectors already short enough. A vector (3, 4)
    // capped at 2 has 25 > 4 and becomes (1.2, 1.6).
    if (lengthSquared > maxLength * maxLength && lengthSquared > 0.0f) {
        return vector / std::sqrt(lengthSquared) * std::max(maxLength, 0.0f);
    }
    return vector;
}

glm::vec2 MathUtil::ClampMagnitude(glm::vec2 vector, float maxLength) {
    const float lengthSquared = glm::dot(vector, vector);
    if (lengthSquared > maxLength * maxLength && lengthSquared > 0.0f) {
        return vector / std::sqrt(lengthSquared) * std::max(maxLength, 0.0f);
    }
    return vector;
}

}  // namespace Engine
