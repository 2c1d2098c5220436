/*
 * Produces repeatable random numbers from a 64-bit state and an odd increment. Every draw goes
 * through NextUInt32, which advances the state; integers, floats and points are shaped from its
 * output. Changing how many draws a method makes, or their order, therefore changes everything
 * that follows for the same seed. The Random functions forward to one shared source.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace Engine {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;

// Advances the caller's x by a fixed odd step and returns a scrambled copy, so repeated calls on
// one variable yield different words.
uint64_t SplitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ULL;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float ClampBetween(float value, float a, float b) {
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

}  // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t mix = seed;
    const uint64_t initialState = SplitMix64(mix);
    const uint64_t stream = SplitMix64(mix);
    Seed(initialState, stream);
}

void RandomSource::Seed(uint64_t initialState, uint64_t stream) {
    // Clearing the state first makes the result independent of earlier draws. The two discarded
    // draws then mix the increment and the initial state together. The shift drops the top bit of
    // stream.
    state_.state = 0;
    state_.increment = (stream << 1U) | 1U;
    NextUInt32();
    state_.state += initialState;
    NextUInt32();
}

uint32_t RandomSource::NextUInt32() {
    // The output is computed from the state before the step; the multiplication wraps modulo 2^64
    // by design.
    const uint64_t old = state_.state;
    state_.state = old * kMultiplier + state_.increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<uint32_t>(old >> 59U);
    // The mask turns a shift by 32, which is undefined, into 0 when rotation is 0; both halves are
    // then equal and the OR changes nothing.
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

int RandomSource::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Subtracting in 64 bits avoids int overflow: the full int range has a span of 2^32 - 1, which
    // still fits.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6. It is always below span, so the outer test
        // skips the slow modulo for most draws when span is small.
        const uint32_t threshold = (0U - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The high half is in [0, span). For Range(1, 7), a draw of 3000000000 times 6 has high half
    // 4, giving 5.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32U));
}

float RandomSource::Value() {
    // 24 bits fit a float's mantissa exactly, so both 0 and 1 are reachable and every step is
    // the same size.
    return static_cast<float>(NextUInt32() >> 8U) * (1.0f / 16777215.0f);
}

float RandomSource::Range(float min, float max) {
    const float t = Value();
    // The weighted form hits both ends exactly and cannot overflow for finite bounds.
    return ClampBetween((1.0f - t) * min + t * max, min, max);
}

glm::vec2 RandomSource::InsideUnitCircle() {
    // Rejection from the square keeps the result exact across platforms (no sin/cos).
    for (;;) {
        // The number of draws varies, since about 21% of the points fall outside the disc and are
        // retried.
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) {
            return {x, y};
        }
    }
}

glm::vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) {
            return {x, y, z};
        }
    }
}

glm::vec3 RandomSource::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points near the centre have no reliable direction after rounding.
        if (lengthSquared > 1e-6f) {
            return p / std::sqrt(lengthSquared);
        }
    }
}

void RandomSource::State(RandomState value) {
    // An even increment would shorten the generator's period.
    value.increment |= 1U;
    state_ = value;
}

RandomSource& Random::Source() {
    // Built on first use with seed 0, which applies until InitState or State replaces it.
    static RandomSource source(0);
    return source;
}

void Random::InitState(uint64_t seed) {
    Source().Seed(seed);
}
RandomState Random::State() {
    return Source().State();
}
void Random::State(RandomState value) {
    Source().State(value);
}
int Random::Range(int min, int max) {
    return Source().Range(min, max);
}
float Random::Range(float min, float max) {
    return Source().Range(min, max);
}
float Random::Value() {
    return Source().Value();
}
glm::vec2 Random::InsideUnitCircle() {
    return Source().InsideUnitCircle();
}
glm::vec3 Random::InsideUnitSphere() {
    return Source().InsideUnitSphere();
}
glm::vec3 Random::OnUnitSphere() {
    return Source().OnUnitSphere();
}

}  // namespace Engine
