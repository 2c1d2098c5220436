#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

// One key of an AnimationCurve. Tangents are slopes (value units per time unit): `inTangent`
// shapes the segment that ends at this key, `outTangent` the one that starts here. An infinite
// tangent on either side of a segment makes it stepped (it holds the left key's value).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float inSlope = 0.0f, float outSlope = 0.0f)
        : time(t), value(v), inTangent(inSlope), outTangent(outSlope) {}

    constexpr bool operator==(const Keyframe&) const = default;
};

// A scalar function of time given by keyframes, evaluated as cubic Hermite segments between
// neighbouring keys and clamped outside them (the first key's value before it, the last key's
// after it). An empty curve evaluates to 0 everywhere; a single key gives its value.
//
// Used as an easing (time = progress 0..1, value = interpolation factor) and by any module that
// drives a value over time. Evaluate does not allocate. Keys are kept sorted by time; keys with
// equal times are kept in insertion order (the later one wins at and after that time).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1). t0 == t1 gives a constant v1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The constant `value` between t0 and t1 (and, being clamped, everywhere).
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Inserts a key at its place by time and returns its index.
    size_t AddKey(Keyframe key);
    size_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Removes the key at `index`; an index out of range is ignored.
    void RemoveKey(size_t index);
    void Clear() { keys_.clear(); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 for an empty curve).
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
