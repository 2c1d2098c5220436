#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {

class AnimatorController;
class Skeleton;
class Transform;

// Which clock advances an animator: scaled game time, or real time that ignores the time scale.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// End effectors of the two-bone IK chains (hand and foot of each side).
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
// Middle joints whose position steers which way a chain bends.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

// A snapshot of one layer's playback. `name` points into the controller (valid while it lives).
struct AnimatorStateInfo {
    std::string_view name;
    // Cycles played: 0 at the start, 1 at the end of the first cycle; it keeps growing past 1
    // (for a clamped clip too, which then holds its last pose).
    float normalizedTime = 0.0f;
    // Seconds of one cycle at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// Plays an AnimatorController on its object: parameters, a state machine per layer, clips
// sampled onto the bones of a Skeleton (and onto transforms found by path), float curves fed to
// registered setters, animation events delivered to registered handlers, and two-bone IK for
// the hands and feet.
//
// Every frame, in the Animation stage (after Update, routines and tweens, before LateUpdate),
// each enabled animator on an active object advances by Time::DeltaTime() (or the unscaled
// delta, see UpdateMode) times Speed() and then, in this order: runs its transitions, writes the
// blended pose to the transforms, calls the curve setters, calls OnAnimatorIK(layer) on the
// components of its object for each layer with an IK pass (animators with a skeleton only),
// solves the IK goals, raises OnPoseApplied, and finally calls the handlers of the events passed
// this frame. At most one transition fires per layer and evaluation; a state entered shows
// its start time in that evaluation and advances from the next one.
//
// The skeleton is the Skeleton on this object or, failing that, the first one below it, found
// when the animator first plays (or set with SetSkeleton). With a skeleton, all its bones are
// written every frame: unanimated ones hold their rest pose. Playing allocates nothing once
// bound; binding (first frame, Rebind, a new controller, skeleton or handler) may.
class Animator : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;
    using CurveSetter = std::function<void(float)>;

    Animator();
    ~Animator() override;

    // --- Set-up ---
    const AnimatorController* Controller() const { return controller_; }
    // Starts the controller from its parameters' defaults and each layer's entry state. The
    // controller must outlive this animator (or be replaced first). nullptr stops animating.
    void Controller(const AnimatorController* controller);
    Skeleton* GetSkeleton() const;
    void SetSkeleton(Skeleton* skeleton);
    // The bone's transform from the skeleton, or nullptr.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    // Re-resolves tracks, curves and transitions after the hierarchy or the controller changed
    // (added or removed states, transitions, clips and tracks are noticed without it; renamed
    // states or paths, new parents of animated objects are not). Playback positions are kept.
    void Rebind();

    // Playback rate of the whole animator (default 1).
    float Speed() const { return speed_; }
    void Speed(float value) { speed_ = value; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void UpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // --- Parameters. A name the controller lacks, or of another type, logs one warning per
    // name and is ignored (getters return 0 / false). ---
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires (every layer sees it in that
    // frame) or until ResetTrigger. GetBool reads a trigger's state.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // --- Playback ---
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();
    // Switches `layer` to the state at once, cancelling any cross-fade. The next evaluation
    // shows it exactly at `normalizedTime` (0 start, 1 end; events before it do not fire, one
    // right at it does) and advances from there afterwards. With the default KeepTime, a state
    // that is already current keeps playing and another one starts from its beginning. An
    // unknown state or layer logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = KeepTime);
    // Starts a cross-fade of `durationSeconds` (animator time) to the state, entering it at
    // `normalizedTimeOffset`. A cross-fade started during another one blends from the pose
    // shown at that moment.
    void CrossFade(std::string_view stateName, float durationSeconds, int layer = 0,
                   float normalizedTimeOffset = 0.0f);
    // The layer's current state (the source of a running cross-fade); empty name when the layer
    // does not exist or has no states.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The destination of the running cross-fade; empty name when none runs.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int LayerCount() const;
    float GetLayerWeight(int layer) const;
    // Weight of an override layer in [0, 1]; the first layer always weighs 1.
    void SetLayerWeight(int layer, float weight);

    // Advances by `deltaTime` seconds (before Speed) and applies everything, as the Animation
    // stage does; for tools and tests that drive an animator by hand.
    void Evaluate(float deltaTime);

    // --- Events and curves ---
    // Calls `handler` for every event named `functionName` (handlers of one name run in the
    // order added). With an `owner`, the handler is dropped once that object is destroyed, so a
    // component may register a lambda that captures `this`. Events whose name has no handler
    // log one warning per name.
    void AddEventHandler(std::string functionName, EventHandler handler,
                         const Object* owner = nullptr);
    // Removes every handler of that name, or every handler of that owner.
    void RemoveEventHandlers(std::string_view functionName);
    void RemoveEventHandlers(const Object* owner);
    // Feeds the curves named `field` to `setter` every evaluation with the blended value;
    // states whose clip lacks the curve count as `defaultValue`. Only fields that some clip of
    // the controller animates are fed. Binding a field again replaces its setter.
    void BindCurve(std::string field, CurveSetter setter, const Object* owner = nullptr,
                   float defaultValue = 0.0f);
    void UnbindCurve(std::string_view field);

    // --- Inverse kinematics, in world space. Values persist until changed; weights are
    // clamped to [0, 1] (0, the default, leaves the animated pose untouched). A position weight
    // moves the end of the chain from its animated place towards the goal; a rotation weight
    // turns the hand or foot towards the goal rotation. Best set in OnAnimatorIK. ---
    void SetIKPosition(AvatarIKGoal goal, glm::vec3 position);
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, glm::quat rotation);
    glm::quat GetIKRotation(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // Where the knee or elbow should point; with weight 0 (default) a chain bends the way its
    // animated pose bends (when it is straight: knees forward, elbows back and down).
    void SetIKHintPosition(AvatarIKHint hint, glm::vec3 position);
    glm::vec3 GetIKHintPosition(AvatarIKHint hint) const;
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    float GetIKHintPositionWeight(AvatarIKHint hint) const;

    // Raised every evaluation once the pose and IK are on the bones, before event handlers.
    Event<>& OnPoseApplied() { return onPoseApplied_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime;
    struct IKGoalState {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct IKHintState {
        glm::vec3 position{0.0f};
        float weight = 0.0f;
    };

    void EnsureBound();
    void BindStructure();
    void BindCurves();
    void ResetPlayback();
    void StepLayer(size_t layer, float deltaTime);
    void StartTransition(size_t layer, int destination, float duration, float offset);
    void ComputePose();
    void ApplyPose();
    void ApplyCurves();
    void RunIKPass();
    void SolveIK();
    void DispatchEvents();
    int FindParameter(std::string_view name, int type, const char* what) const;
    int FindStateIndex(size_t layer, std::string_view stateName) const;
    bool CheckLayer(int layer, const char* operation) const;
    // True the first time a (category, name) pair is seen; later calls build no message.
    bool FirstWarning(std::string_view category, std::string_view name) const;
    AnimatorStateInfo MakeInfo(size_t layer, bool next) const;

    const AnimatorController* controller_ = nullptr;
    Ref<Skeleton> skeleton_;
    bool skeletonSet_ = false;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::array<IKGoalState, 4> goals_{};
    std::array<IKHintState, 4> hints_{};
    std::unique_ptr<Runtime> runtime_;
    Event<> onPoseApplied_;
};

}  // namespace Engine
