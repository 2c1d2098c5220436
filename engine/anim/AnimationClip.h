#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Asset.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {

struct Vector3Key {
    float time = 0.0f;  // seconds
    glm::vec3 value{0.0f};
};

struct QuaternionKey {
    float time = 0.0f;  // seconds
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

// The keys of one animated transform, all in its parent's (local) space. Each key list is kept
// sorted by time and may be empty (that channel is then not animated by the clip).
struct TransformTrack {
    // The target: a bone of the animator's skeleton, or, when `bone` is LastBone, the transform
    // at `path` below the animator's object (child names separated by '/'; "" is the object
    // itself).
    HumanBodyBones bone = HumanBodyBones::LastBone;
    std::string path;
    std::vector<Vector3Key> positionKeys;
    std::vector<QuaternionKey> rotationKeys;
    std::vector<Vector3Key> scaleKeys;
};

// A float value driven over the clip, delivered to whatever the animator bound to `field`
// (Animator::BindCurve).
struct FloatTrack {
    std::string field;
    AnimationCurve curve;
};

// A keyframed animation as data: transform tracks (humanoid bones or paths), float curves by
// field name and events at times. Built in code or loaded from content (AnimationJson); owned
// by the asset registry or by the caller, and read-only while animators play it.
//
// Sampling is linear between position and scale keys and spherical (shortest way) between
// rotation keys, and holds the first and last key outside them.
class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    // `length` in seconds; 0 means "up to the last key or event".
    AnimationClip(std::string name, float length, bool loop);

    // Playing time of one cycle in seconds: the length set, else the time of the last key,
    // curve key or event (0 for an empty clip).
    float Length() const;
    void Length(float seconds) { length_ = seconds; }
    // Looping clips wrap around at the end; others hold their last pose (default false).
    bool Loop() const { return loop_; }
    void Loop(bool value) { loop_ = value; }

    // --- Building. Keys are inserted at their place by time. ---
    void AddBoneRotationKey(HumanBodyBones bone, float time, glm::quat localRotation);
    // Rotation given as Euler angles in degrees (z, then x, then y).
    void AddBoneEulerKey(HumanBodyBones bone, float time, glm::vec3 localDegrees);
    // The hips' local position (relative to the character root), in metres.
    void AddHipsPositionKey(float time, glm::vec3 localPosition);
    void AddPositionKey(std::string_view path, float time, glm::vec3 localPosition);
    void AddRotationKey(std::string_view path, float time, glm::quat localRotation);
    void AddScaleKey(std::string_view path, float time, glm::vec3 localScale);
    // The track of a bone or path, created when missing. The reference is valid until the next
    // track is created.
    TransformTrack& BoneTrack(HumanBodyBones bone);
    TransformTrack& PathTrack(std::string_view path);
    // Sets (replaces) the curve that drives `field`.
    void SetCurve(std::string field, AnimationCurve curve);
    // Events are kept sorted by time (equal times in the order added).
    void AddEvent(AnimationEvent event);

    const std::vector<TransformTrack>& Tracks() const { return tracks_; }
    const std::vector<FloatTrack>& Curves() const { return curves_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }
    const TransformTrack* FindBoneTrack(HumanBodyBones bone) const;
    const TransformTrack* FindPathTrack(std::string_view path) const;
    const FloatTrack* FindCurve(std::string_view field) const;

    // Clip time (seconds) shown at a playback time: wrapped into [0, Length) for a looping clip,
    // clamped to [0, Length] otherwise.
    float ClipTime(double playbackTime) const;

    // Key sampling at `time` seconds; an empty list gives zero / identity.
    static glm::vec3 Sample(const std::vector<Vector3Key>& keys, float time);
    static glm::quat Sample(const std::vector<QuaternionKey>& keys, float time);

private:
    std::vector<TransformTrack> tracks_;
    std::vector<FloatTrack> curves_;
    std::vector<AnimationEvent> events_;
    float length_ = 0.0f;
    bool loop_ = false;
};

}  // namespace Engine
