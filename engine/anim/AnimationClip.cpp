/*
 * Holds keyframed animation data and works out what a clip shows at a given time. The Add methods
 * find or create a track, then insert the key at its place by time. For playback, ClipTime turns a
 * running time into a clip time, and Sample blends the two keys around it. Both Sample's binary
 * search and Length, which reads just the last entry of each key list, rely on sorted keys, so
 * code that fills a track through the reference from BoneTrack or PathTrack must keep that order
 * too.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/PoseMath.h"
#include "engine/math/Rotation.h"

namespace Engine {

namespace {

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, Value value) {
    // upper_bound lands behind keys of equal time, so a duplicate time adds a second key instead
    // of replacing the first: with keys at 0, 1 and 2, a new key at 1 goes to index 2.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    keys.insert(at, Key{time, value});
}

// The index of the first key after `time`; callers have checked that `time` lies strictly
// inside the keys.
template <class Key>
size_t SegmentEnd(const std::vector<Key>& keys, float time) {
    // With keys at 0, 1, 1 and 2, time 1 gives index 3, so the segment starts at the later of the
    // two equal keys. Two keys at one time therefore make a sudden jump in the sampled value.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    return static_cast<size_t>(at - keys.begin());
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : Asset(std::move(name)), length_(length), loop_(loop) {}

float AnimationClip::Length() const {
    if (length_ > 0.0f) {
        return length_;
    }
    // With no length set, the end is searched for again on each call, so it follows keys added
    // later. Starting at 0 keeps the result from going negative when all keys lie before 0.
    float last = 0.0f;
    for (const TransformTrack& track : tracks_) {
        last = std::max({last, LastTime(track.positionKeys), LastTime(track.rotationKeys),
                         LastTime(track.scaleKeys)});
    }
    for (const FloatTrack& curve : curves_) {
        last = std::max(last, curve.curve.EndTime());
    }
    if (!events_.empty()) {
        last = std::max(last, events_.back().time);
    }
    return last;
}

TransformTrack& AnimationClip::BoneTrack(HumanBodyBones bone) {
    for (TransformTrack& track : tracks_) {
        // LastBone marks path tracks, so it must not match here; otherwise a path track would be
        // returned as a bone's.
        if (track.bone == bone && bone != HumanBodyBones::LastBone) {
            return track;
        }
    }
    TransformTrack track;
    track.bone = bone;
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

TransformTrack& AnimationClip::PathTrack(std::string_view path) {
    for (TransformTrack& track : tracks_) {
        // Bone tracks have an empty path, so without the LastBone test a search for "" (the
        // animator's object itself) could return a bone's track.
        if (track.bone == HumanBodyBones::LastBone && track.path == path) {
            return track;
        }
    }
    TransformTrack track;
    track.path = std::string(path);
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

void AnimationClip::AddBoneRotationKey(HumanBodyBones bone, float time, glm::quat localRotation) {
    // BoneTrack finds no match for LastBone and would append a track with an empty path, which
    // targets the animator's object itself.
    if (bone == HumanBodyBones::LastBone) {
        return;
    }
    InsertKey(BoneTrack(bone).rotationKeys, time, glm::normalize(localRotation));
}

void AnimationClip::AddBoneEulerKey(HumanBodyBones bone, float time, glm::vec3 localDegrees) {
    AddBoneRotationKey(bone, time, Rotation::FromEuler(localDegrees));
}

void AnimationClip::AddHipsPositionKey(float time, glm::vec3 localPosition) {
    InsertKey(BoneTrack(HumanBodyBones::Hips).positionKeys, time, localPosition);
}

void AnimationClip::AddPositionKey(std::string_view path, float time, glm::vec3 localPosition) {
    InsertKey(PathTrack(path).positionKeys, time, localPosition);
}

void AnimationClip::AddRotationKey(std::string_view path, float time, glm::quat localRotation) {
    InsertKey(PathTrack(path).rotationKeys, time, glm::normalize(localRotation));
}

void AnimationClip::AddScaleKey(std::string_view path, float time, glm::vec3 localScale) {
    InsertKey(PathTrack(path).scaleKeys, time, localScale);
}

void AnimationClip::SetCurve(std::string field, AnimationCurve curve) {
    for (FloatTrack& existing : curves_) {
        if (existing.field == field) {
            existing.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back(FloatTrack{std::move(field), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at =
        std::upper_bound(events_.begin(), events_.end(), event.time,
                         [](float t, const AnimationEvent& existing) { return t < existing.time; });
    events_.insert(at, std::move(event));
}

const TransformTrack* AnimationClip::FindBoneTrack(HumanBodyBones bone) const {
    for (const TransformTrack& track : tracks_) {
        if (track.bone == bone && bone != HumanBodyBones::LastBone) {
            return &track;
        }
    }
    return nullptr;
}

const TransformTrack* AnimationClip::FindPathTrack(std::string_view path) const {
    for (const TransformTrack& track : tracks_) {
        if (track.bone == HumanBodyBones::LastBone && track.path == path) {
            return &track;
        }
    }
    return nullptr;
}

const FloatTrack* AnimationClip::FindCurve(std::string_view field) const {
    for (const FloatTrack& curve : curves_) {
        if (curve.field == field) {
            return &curve;
        }
    }
    return nullptr;
}

float AnimationClip::ClipTime(double playbackTime) const {
    const double length = static_cast<double>(Length());
    if (length <= 0.0) {
        return 0.0f;
    }
    if (loop_) {
        // fmod keeps the sign of the playback time, so negative times need one more length. With a
        // length of 2, time 5 gives 1, and -0.5 gives -0.5 + 2 = 1.5.
        double wrapped = std::fmod(playbackTime, length);
        if (wrapped < 0.0) {
            wrapped += length;
        }
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::clamp(playbackTime, 0.0, length));
}

glm::vec3 AnimationClip::Sample(const std::vector<Vector3Key>& keys, float time) {
    if (keys.empty()) {
        return glm::vec3(0.0f);
    }
    // These two early returns also make sure that SegmentEnd gets a time strictly between the
    // first and last key, so that both end - 1 and end are valid indices.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const size_t end = SegmentEnd(keys, time);
    const Vector3Key& a = keys[end - 1];
    const Vector3Key& b = keys[end];
    const float span = b.time - a.time;
    // The fraction of the segment already passed: for keys at 1 and 3, time 1.5 gives 0.5 / 2 =
    // 0.25, so values 0 and 8 blend to 2.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

glm::quat AnimationClip::Sample(const std::vector<QuaternionKey>& keys, float time) {
    if (keys.empty()) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const size_t end = SegmentEnd(keys, time);
    const QuaternionKey& a = keys[end - 1];
    const QuaternionKey& b = keys[end];
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return PoseMath::Slerp(a.value, b.value, t);
}

}  // namespace Engine
