/*
 * Evaluates a curve through keyframes by cubic Hermite interpolation between neighbours and holds
 * the end values outside their range. The constructors sort the keys by time and AddKey inserts in
 * order, because Evaluate finds its segment by binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float HermiteSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (!(span > 0.0f)) {
        return b.value;
    }
    // An infinite or NaN tangent on either side makes the segment a step that holds the first
    // value until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per time unit; the Hermite basis works on the unit interval.
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float span = t1 - t0;
    // The slope is the same if the end points are swapped, so the later sort does no harm; equal
    // times get 0 instead of a division by zero.
    const float slope = span != 0.0f ? (v1 - v0) / span : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (!(time >= keys_.front().time)) {
        // Before the first key, and NaN: the first key's value.
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // First key strictly after `time`; its predecessor starts the segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // The two range checks above guarantee an index from 1 to size - 1. With keys at 0, 1 and 3,
    // time 1 gives index 2, the segment from 1 to 3.
    const auto index = static_cast<size_t>(next - keys_.begin());
    return HermiteSegment(keys_[index - 1], keys_[index], time);
}

size_t AnimationCurve::AddKey(Keyframe key) {
    // A key with an existing time goes after its equals, so at that exact time the newest one
    // applies. The index is taken first because insert invalidates the iterator.
    const auto position = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    const auto index = static_cast<size_t>(position - keys_.begin());
    keys_.insert(position, key);
    return index;
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index < keys_.size()) {
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

}  // namespace Engine
