/*
 * Plays an AnimatorController's states and writes the blended result to transforms, curve setters
 * and event handlers. Binding first turns the controller's names into index tables in Runtime, and
 * an edit or a new skeleton makes EnsureBound build them again before use. Each Evaluate then
 * steps the layers in time, picks transitions, samples and blends the clips into one pose, applies
 * pose and curves, runs the IK hooks and solver, and dispatches events last. Parameters and
 * playback are set up straight from the controller, so they can be used before the first
 * evaluation. Callbacks may add or remove handlers and bindings while these run: entries are
 * flagged as removed and erased later.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/PoseMath.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Bits for Slot::channels. ApplyPose writes just the channels whose bit is set, so a transform
// keeps values the animator does not drive.
constexpr uint8_t kPosition = 1;
constexpr uint8_t kRotation = 2;
constexpr uint8_t kScale = 4;
// Most passages of one event that a single evaluation reports; only a clip far shorter than a
// frame comes near it.
constexpr int64_t kMaxPassages = 64;

// Local transform values of one slot. The defaults are the identity, and the rotation's first
// component is w.
struct SlotPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Weight 0 gives a and 1 gives b. The weight is not clamped here, so callers pass one already
// within 0 to 1.
SlotPose Blend(const SlotPose& a, const SlotPose& b, float weight) {
    SlotPose out;
    out.position = a.position + (b.position - a.position) * weight;
    out.rotation = PoseMath::Slerp(a.rotation, b.rotation, weight);
    out.scale = a.scale + (b.scale - a.scale) * weight;
    return out;
}

// The result is above zero even without a clip or with an empty one, because callers divide by it.
// Such a state counts as one second long, so its normalized time equals its seconds.
double StateLength(const AnimatorState& state) {
    const float length = state.clip != nullptr ? state.clip->Length() : 0.0f;
    return length > 0.0f ? static_cast<double>(length) : 1.0;
}

// A clip shorter than a millisecond does not loop whatever its flags say, since one frame would
// wrap round it a great many times. Otherwise the state's own setting, when present, overrides the
// clip's.
bool StateLoops(const AnimatorState& state) {
    if (state.clip == nullptr || state.clip->Length() < 1e-3f) {
        return false;
    }
    return state.loop.has_value() ? *state.loop : state.clip->Loop();
}

float WrapTime(double time, double length, bool loop) {
    if (loop) {
        double wrapped = std::fmod(time, length);
        if (wrapped < 0.0) {
            wrapped += length;
        }
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, length));
}

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "a float";
        case ParameterType::Int:
            return "an int";
        case ParameterType::Bool:
            return "a bool";
        case ParameterType::Trigger:
            return "a trigger";
    }
    return "a parameter";
}

// An entry registered without an owner has a none id and is never considered gone. One with an
// owner lapses once the registry no longer resolves the id, which lets callbacks be dropped
// without an explicit removal.
bool IsOwnerGone(ObjectId owner) {
    return !owner.IsNone() && ObjectRegistry::Instance().Resolve(owner) == nullptr;
}

ObjectId OwnerId(const Object* owner) {
    return owner != nullptr ? owner->Id() : ObjectId{};
}

// The bones of each IK goal's chain (root, middle, end) and the hint that steers it.
struct Chain {
    HumanBodyBones upper;
    HumanBodyBones lower;
    HumanBodyBones end;
    AvatarIKHint hint;
    bool leg;
};

// SolveIK pairs row g with goals_[g], and goals_ is indexed by the enum value, so the rows must
// stay in the order of AvatarIKGoal.
constexpr std::array<Chain, 4> kChains = {{
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
     AvatarIKHint::LeftKnee, true},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
     AvatarIKHint::RightKnee, true},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand,
     AvatarIKHint::LeftElbow, false},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
     AvatarIKHint::RightElbow, false},
}};

// A digest of everything binding derives from (counts, clips), cheap enough to check every
// frame: a controller edited after binding without Rebind() would otherwise leave the animator
// holding indices into lists that have changed.
uint64_t ShapeOf(const AnimatorController* controller) {
    // Covers list sizes and clip addresses, not names, thresholds or loop flags. An edit that
    // keeps all the sizes goes unnoticed here, so values copied at binding need Rebind() to be
    // refreshed.
    if (controller == nullptr) {
        return 0;
    }
    uint64_t h = 1469598103934665603ULL;
    // Multiplying after each xor makes the digest depend on order, so moving a transition from one
    // state to another changes it although the total count stays the same.
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
    for (const AnimatorControllerLayer& layer : controller->Layers()) {
        mix(layer.states.size());
        mix(layer.anyStateTransitions.size());
        for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
            mix(t.conditions.size());
        }
        for (const AnimatorState& state : layer.states) {
            mix(reinterpret_cast<uintptr_t>(state.clip));
            if (state.clip != nullptr) {
                mix(state.clip->Tracks().size());
                mix(state.clip->Curves().size());
            }
            mix(state.transitions.size());
            for (const AnimatorStateTransition& t : state.transitions) {
                mix(t.conditions.size());
            }
        }
    }
    mix(controller->Parameters().size());
    return h;
}

// Values outside the enum, including negative ones that become huge as size_t, land on index 3
// instead of running past the four entries.
size_t GoalIndex(AvatarIKGoal goal) {
    return std::min<size_t>(static_cast<size_t>(goal), 3);
}
size_t HintIndex(AvatarIKHint hint) {
    return std::min<size_t>(static_cast<size_t>(hint), 3);
}

}  // namespace

// Everything the animator derives from its controller and hierarchy, and its playback state.
// Indices instead of pointers throughout: the buffers are sized at binding and reused.
struct Animator::Runtime {
    // One animated transform: a skeleton bone (slot index = bone index) or a path target.
    struct Slot {
        // Resolved again on each ApplyPose, so a target destroyed after binding is skipped rather
        // than followed.
        Ref<SceneObject> target;
        // Union of what the clips of all states key for this target. A bone starts with position
        // and rotation set, so it returns to rest when no clip drives it.
        uint8_t channels = 0;
        // Pose the slot takes where no playing layer has keys for it.
        SlotPose rest;
        // Empty for skeleton bones; for path targets it is the key by which other clips find the
        // same slot.
        std::string path;
    };
    struct CurveChannel {
        std::string field;
        // Index into curveBindings, or -1 while nobody has bound a setter to this field.
        int binding = -1;
    };
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        // Index into parameters, or -1 for an unknown name, which makes the condition fail each
        // time.
        int parameter = -1;
        float threshold = 0.0f;
    };
    struct Transition {
        // Points into the controller's own list, so it is valid only until that list changes.
        // ShapeOf catches changes of size.
        const AnimatorStateTransition* definition = nullptr;
        // Index of the state within its layer, not into the flat states list; StateOf adds the
        // layer's offset.
        int destination = 0;
        // Start of this transition's run in the shared conditions list; the run is contiguous
        // because a transition is compiled in one go.
        size_t firstCondition = 0;
        size_t conditionCount = 0;
    };
    struct State {
        const AnimatorState* definition = nullptr;
        const AnimationClip* clip = nullptr;
        double length = 1.0;
        bool loop = false;
        // Start of this state's window in trackSlots. The window has one entry per clip track, so
        // entry k belongs to Tracks()[k].
        size_t firstTrack = 0;
        size_t trackCount = 0;
        // Start of the window in curveChannels, matched by position to the clip's Curves() in the
        // same way.
        size_t firstCurve = 0;
        size_t curveCount = 0;
        size_t firstTransition = 0;
        size_t transitionCount = 0;
    };
    struct Layer {
        size_t firstState = 0;
        size_t stateCount = 0;
        // Window of any-state transitions in the shared list, placed after those of the layer's
        // states.
        size_t firstAny = 0;
        size_t anyCount = 0;
        bool ikPass = true;
    };
    // Playback of one state; `time` is in state seconds and keeps growing past the clip's end.
    struct Playback {
        // Index within the layer, or -1 when nothing plays.
        int state = -1;
        double time = 0.0;
        // Time before the latest advance. Together with `time` it bounds the interval that events
        // and exit times are tested against.
        double previousTime = 0.0;
        // The start time itself counts for events and exit times on the next advance (a state
        // just entered, or a Play to a time).
        bool inclusive = true;
        // Copy of `inclusive` as it stood for the latest advance. The advance clears the flag, yet
        // the exit time test that follows needs the same interval bounds.
        bool previousInclusive = false;
    };
    struct LayerPlay {
        Playback current;
        Playback next;
        bool inTransition = false;
        // After an interrupted cross-fade the source is the pose shown at that moment.
        bool sourceFrozen = false;
        // Set by Play: the next evaluation shows the requested time without advancing.
        bool hold = false;
        // Cross-fade progress in seconds, compared with `duration` to finish the fade and divided
        // by it to get the blend weight.
        float elapsed = 0.0f;
        float duration = 0.0f;
        float weight = 1.0f;
    };
    // Only the member that matches `type` carries the value; bools and triggers share `b`.
    struct Parameter {
        ParameterType type = ParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // Kept behind a unique_ptr, so a handler that adds others while running stays at its address
    // when the list grows. `removed` stands in for erasing during a dispatch.
    struct Handler {
        std::string name;
        EventHandler call;
        ObjectId owner;
        bool removed = false;
    };
    struct CurveBinding {
        std::string field;
        CurveSetter setter;
        ObjectId owner;
        // Value the curve has when no sampled clip contains it.
        float defaultValue = 0.0f;
        bool removed = false;
    };
    struct PendingEvent {
        size_t layer = 0;
        // Sort key within a layer: the playback time of the passage, negated when playing
        // backwards, so ascending order is the order of passing.
        double key = 0.0;
        // Position at which the event was collected; it decides between equal keys.
        size_t sequence = 0;
        const AnimationEvent* event = nullptr;
    };

    // Bones first, in HumanBones order when there is a skeleton, then path targets in the order
    // they were met.
    std::vector<Slot> slots;
    // Slot of each clip track, or -1 where the target was not found.
    std::vector<int> trackSlots;
    std::vector<int> curveChannels;
    std::vector<CurveChannel> channels;
    std::vector<Condition> conditions;
    std::vector<Transition> transitions;
    std::vector<State> states;
    std::vector<Layer> layers;
    std::vector<LayerPlay> play;
    std::vector<Parameter> parameters;

    // One block of slots per layer: slot i of layer l is at l * slots.size() + i. It holds the
    // layer's pose before its weight is applied, and stays until the next evaluation so an
    // interrupted fade can copy it.
    std::vector<SlotPose> layerPose;
    // Same layout as layerPose; a layer's block is meaningful only while its sourceFrozen is set.
    std::vector<SlotPose> snapshotPose;
    // Destination pose of a cross-fade; a single block is enough because the layers are computed
    // one after another.
    std::vector<SlotPose> scratchPose;
    std::vector<SlotPose> resultPose;
    // Laid out like layerPose, with curve channels in place of slots.
    std::vector<float> layerCurves;
    std::vector<float> snapshotCurves;
    std::vector<float> scratchCurves;
    std::vector<float> resultCurves;
    std::vector<float> curveDefaults;

    // Indices of triggers used by transitions in this evaluation, cleared together once all layers
    // have stepped.
    std::vector<int> consumedTriggers;
    std::vector<PendingEvent> pending;
    std::vector<std::unique_ptr<Handler>> handlers;
    std::vector<std::unique_ptr<CurveBinding>> curveBindings;
    // Mutable because const getters also warn, and each must be able to note that it has.
    mutable std::vector<std::string> warned;

    Skeleton* skeleton = nullptr;  // valid during one evaluation only
    bool structureBound = false;
    // Summary of the controller's layout when it was bound, to notice edits made since.
    uint64_t shape = 0;
    bool curvesBound = false;
    bool evaluating = false;
    // Greater than zero while setters or event handlers run. Lists may then grow but must not be
    // erased from, because loops hold indices into them.
    int dispatching = 0;
    bool handlersDirty = false;
    bool bindingsDirty = false;

    // Converts a layer's own state index to the flat list. The caller must have ruled out -1.
    const State& StateOf(size_t layer, int state) const {
        return states[layers[layer].firstState + static_cast<size_t>(state)];
    }
};

// Reserving ahead keeps ordinary frames from allocating for triggers and events.
Animator::Animator() : runtime_(std::make_unique<Runtime>()) {
    runtime_->consumedTriggers.reserve(8);
    runtime_->pending.reserve(16);
}

// Defined here because destroying the unique_ptr needs the complete Runtime type.
Animator::~Animator() = default;

// --- Set-up -------------------------------------------------------------------------------------

void Animator::Controller(const AnimatorController* controller) {
    // Parameters and playback start over with the new controller, while event handlers and curve
    // bindings stay registered. The pointer is kept and read later, so the controller must outlive
    // its use here.
    controller_ = controller;
    runtime_->structureBound = false;
    ResetPlayback();
}

// Works from the controller rather than the bound tables, so Play and the parameter setters work
// before anything is bound. With no controller both lists end up empty, and the layer and
// parameter checks then reject every index.
void Animator::ResetPlayback() {
    Runtime& rt = *runtime_;
    rt.parameters.clear();
    rt.play.clear();
    if (controller_ == nullptr) {
        return;
    }
    for (const AnimatorControllerParameter& definition : controller_->Parameters()) {
        Runtime::Parameter parameter;
        parameter.type = definition.type;
        parameter.f = definition.defaultFloat;
        parameter.i = definition.defaultInt;
        // A trigger starts cleared even if its definition carries a true default.
        parameter.b = definition.type == ParameterType::Bool && definition.defaultBool;
        rt.parameters.push_back(parameter);
    }
    const auto& layers = controller_->Layers();
    rt.play.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        Runtime::LayerPlay& play = rt.play[l];
        // The base layer has nothing beneath it to blend with, so it always has full weight.
        play.weight = l == 0 ? 1.0f : std::clamp(layers[l].defaultWeight, 0.0f, 1.0f);
        // The layer keeps state -1, which StepLayer and ComputePose take as nothing to play.
        if (layers[l].states.empty()) {
            continue;
        }
        // With no default state named, or one that cannot be found, the first state in the list is
        // the entry.
        int entry = 0;
        if (!layers[l].defaultState.empty()) {
            entry = FindStateIndex(l, layers[l].defaultState);
            if (entry < 0) {
                if (FirstWarning("entry", layers[l].defaultState)) {
                    Log::Warning("Animator on '" + Name() + "': entry state '" +
                                 layers[l].defaultState + "' not found on layer " +
                                 std::to_string(l));
                }
                entry = 0;
            }
        }
        play.current.state = entry;
    }
}

Skeleton* Animator::GetSkeleton() const {
    // Prefers the stored reference, then searches the owner and after it the children. Once
    // SetSkeleton has been called there is no search: a null or destroyed skeleton means none.
    if (Skeleton* skeleton = skeleton_.Get(); skeleton != nullptr) {
        return skeleton;
    }
    if (skeletonSet_) {
        return nullptr;
    }
    Skeleton* found = Owner().GetComponent<Skeleton>();
    if (found == nullptr) {
        found = Owner().GetComponentInChildren<Skeleton>(true);
    }
    return found;
}

// Passing null is also a choice: it sets skeletonSet_ and so turns the automatic search off.
void Animator::SetSkeleton(Skeleton* skeleton) {
    skeleton_ = Ref<Skeleton>(skeleton);
    skeletonSet_ = true;
    runtime_->structureBound = false;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    Skeleton* skeleton = GetSkeleton();
    return skeleton != nullptr ? skeleton->GetBoneTransform(bone) : nullptr;
}

// Needed after edits that keep all list sizes, such as a new threshold or loop flag. It only marks
// the tables; they are rebuilt at the next EnsureBound, with playback and parameters kept as long
// as they still fit.
void Animator::Rebind() {
    runtime_->structureBound = false;
}

void Animator::EnsureBound() {
    Runtime& rt = *runtime_;
    // Applies only when the skeleton was left to the automatic search and the last binding has
    // none. The cheap check looks at the owner alone; the rebinding does the wider search.
    if (rt.structureBound && !skeletonSet_ && skeleton_.Get() == nullptr &&
        Owner().GetComponent<Skeleton>() != nullptr) {
        // A skeleton built after the first evaluation is picked up here.
        rt.structureBound = false;
    }
    if (rt.structureBound && rt.shape != ShapeOf(controller_)) {
        rt.structureBound = false;
    }
    // Structure comes before curves: BindStructure recreates the channels and clears curvesBound,
    // so the curve step must follow to connect them again.
    if (!rt.structureBound) {
        BindStructure();
    }
    if (!rt.curvesBound) {
        BindCurves();
    }
}

// Flattens layers, states, transitions and tracks into lists linked by index, then sizes the pose
// buffers to match. Names are resolved once here, with a warning where that fails, so that
// evaluation does not compare strings for tracks, states or conditions.
void Animator::BindStructure() {
    Runtime& rt = *runtime_;
    rt.slots.clear();
    rt.trackSlots.clear();
    rt.curveChannels.clear();
    rt.channels.clear();
    rt.conditions.clear();
    rt.transitions.clear();
    rt.states.clear();
    rt.layers.clear();

    Skeleton* skeleton = GetSkeleton();
    // Stores a skeleton found by search, because Evaluate reads skeleton_ directly and does not
    // search.
    if (!skeletonSet_) {
        skeleton_ = Ref<Skeleton>(skeleton);
    }
    if (skeleton != nullptr) {
        // A bone track later uses HumanBones::Index(bone) directly as its slot, so there must be
        // one slot per bone, in this order, even for a bone whose object is missing.
        for (HumanBodyBones bone : HumanBones::All()) {
            Runtime::Slot slot;
            slot.target = Ref<SceneObject>(skeleton->GetBoneObject(bone));
            slot.channels = kPosition | kRotation;
            slot.rest.position = skeleton->Description().Bone(bone).restPosition;
            slot.rest.rotation = skeleton->Description().Bone(bone).restRotation;
            rt.slots.push_back(std::move(slot));
        }
    }

    // Returns one slot per distinct path, so clips that animate the same target blend with one
    // another. Returns -1 if the path leads nowhere.
    auto pathSlot = [&](const AnimationClip& clip, const TransformTrack& track) -> int {
        // The search starts after the bone slots, whose paths are empty. Without a skeleton there
        // are none, and it starts at 0.
        for (size_t i = HumanBoneCount * (skeleton != nullptr ? 1U : 0U); i < rt.slots.size();
             ++i) {
            if (rt.slots[i].path == track.path) {
                return static_cast<int>(i);
            }
        }
        Transform* target = Owner().GetTransform().Find(track.path);
        if (target == nullptr) {
            if (FirstWarning("path", track.path)) {
                Log::Warning("Animator on '" + Name() + "': clip '" + clip.Name() + "' animates '" +
                             track.path + "', which does not exist");
            }
            return -1;
        }
        Runtime::Slot slot;
        slot.target = Ref<SceneObject>(target->Owner());
        slot.path = track.path;
        // The rest pose of a path target is whatever the transform holds at the moment of binding.
        slot.rest.position = target->LocalPosition();
        slot.rest.rotation = target->LocalRotation();
        slot.rest.scale = target->LocalScale();
        rt.slots.push_back(std::move(slot));
        return static_cast<int>(rt.slots.size() - 1);
    };
    // One channel per field name across all clips, so the same curve in two states cross-fades as
    // one value.
    auto channelOf = [&](const std::string& field) -> int {
        for (size_t i = 0; i < rt.channels.size(); ++i) {
            if (rt.channels[i].field == field) {
                return static_cast<int>(i);
            }
        }
        rt.channels.push_back(Runtime::CurveChannel{field, -1});
        return static_cast<int>(rt.channels.size() - 1);
    };
    // Appends to the transition and condition lists only when the destination exists. A false
    // result leaves both untouched, so the caller's window has no gaps.
    auto compileTransition = [&](size_t layer, const AnimatorStateTransition& definition) {
        const int destination = FindStateIndex(layer, definition.destination);
        if (destination < 0) {
            if (FirstWarning("transition", definition.destination)) {
                Log::Warning("Animator on '" + Name() + "': transition to unknown state '" +
                             definition.destination + "' on layer " + std::to_string(layer));
            }
            return false;
        }
        Runtime::Transition transition;
        transition.definition = &definition;
        transition.destination = destination;
        transition.firstCondition = rt.conditions.size();
        transition.conditionCount = definition.conditions.size();
        for (const AnimatorCondition& condition : definition.conditions) {
            Runtime::Condition compiled;
            compiled.mode = condition.mode;
            compiled.threshold = condition.threshold;
            for (size_t p = 0; p < controller_->Parameters().size(); ++p) {
                if (controller_->Parameters()[p].name == condition.parameter) {
                    compiled.parameter = static_cast<int>(p);
                    break;
                }
            }
            // The condition is kept with index -1 rather than dropped. Without it a transition
            // that had only this condition would have none left and would be taken at once.
            if (compiled.parameter < 0) {
                if (FirstWarning("condition", condition.parameter)) {
                    Log::Warning("Animator on '" + Name() + "': condition on unknown parameter '" +
                                 condition.parameter + "'");
                }
            }
            rt.conditions.push_back(compiled);
        }
        rt.transitions.push_back(transition);
        return true;
    };

    if (controller_ != nullptr) {
        const auto& layers = controller_->Layers();
        for (size_t l = 0; l < layers.size(); ++l) {
            const AnimatorControllerLayer& layer = layers[l];
            Runtime::Layer compiled;
            compiled.ikPass = layer.ikPass;
            compiled.firstState = rt.states.size();
            compiled.stateCount = layer.states.size();
            // Added before its states are compiled; the any-state window is filled in later
            // through layers.back().
            rt.layers.push_back(compiled);
            for (const AnimatorState& definition : layer.states) {
                Runtime::State state;
                state.definition = &definition;
                state.clip = definition.clip;
                state.length = StateLength(definition);
                state.loop = StateLoops(definition);
                state.firstTrack = rt.trackSlots.size();
                state.firstCurve = rt.curveChannels.size();
                if (const AnimationClip* clip = definition.clip; clip != nullptr) {
                    state.trackCount = clip->Tracks().size();
                    state.curveCount = clip->Curves().size();
                    for (const TransformTrack& track : clip->Tracks()) {
                        int slot = -1;
                        // LastBone marks a track that is addressed by path instead of by bone.
                        if (track.bone != HumanBodyBones::LastBone) {
                            if (skeleton != nullptr) {
                                slot = static_cast<int>(HumanBones::Index(track.bone));
                            } else {
                                if (FirstWarning("skeleton", clip->Name())) {
                                    Log::Warning("Animator on '" + Name() + "': clip '" +
                                                 clip->Name() +
                                                 "' animates bones but there is no skeleton");
                                }
                            }
                        } else {
                            slot = pathSlot(*clip, track);
                        }
                        if (slot >= 0) {
                            Runtime::Slot& target = rt.slots[static_cast<size_t>(slot)];
                            // Adds the channels this track has keys for. This is how a bone comes
                            // to have its scale written: only if some clip keys it.
                            target.channels = static_cast<uint8_t>(
                                target.channels | (track.positionKeys.empty() ? 0 : kPosition) |
                                (track.rotationKeys.empty() ? 0 : kRotation) |
                                (track.scaleKeys.empty() ? 0 : kScale));
                        }
                        // Pushed even when it is -1, since trackSlots must keep one entry per
                        // track to stay in step with Tracks().
                        rt.trackSlots.push_back(slot);
                    }
                    for (const FloatTrack& curve : clip->Curves()) {
                        rt.curveChannels.push_back(channelOf(curve.field));
                    }
                }
                rt.states.push_back(state);
            }
            // A second pass gives each state one unbroken run of transitions. The reference to the
            // state stays valid because compileTransition does not add to rt.states.
            for (size_t s = 0; s < layer.states.size(); ++s) {
                Runtime::State& state = rt.states[compiled.firstState + s];
                state.firstTransition = rt.transitions.size();
                for (const AnimatorStateTransition& transition : layer.states[s].transitions) {
                    // Counts only what was compiled, so transitions to unknown states fall outside
                    // the window.
                    state.transitionCount += compileTransition(l, transition) ? 1U : 0U;
                }
            }
            rt.layers.back().firstAny = rt.transitions.size();
            for (const AnimatorStateTransition& transition : layer.anyStateTransitions) {
                rt.layers.back().anyCount += compileTransition(l, transition) ? 1U : 0U;
            }
        }
        // Playback indices from before an edit may point past the states now there.
        if (rt.play.size() != layers.size() ||
            rt.parameters.size() != controller_->Parameters().size()) {
            // A different number of layers or parameters makes the old indices meaningless, so
            // everything returns to its defaults. When the numbers agree, a rebinding lets
            // playback continue where it was.
            ResetPlayback();
        }
        for (size_t l = 0; l < rt.play.size(); ++l) {
            Runtime::LayerPlay& play = rt.play[l];
            const int count = static_cast<int>(rt.layers[l].stateCount);
            // With unchanged layer counts a layer may still have fewer states. If one that is
            // playing no longer exists, the layer restarts at its first state, or at -1 when it
            // has none.
            if (play.current.state >= count || play.next.state >= count) {
                play = Runtime::LayerPlay{};
                play.current.state = count > 0 ? 0 : -1;
            }
        }
    }

    const size_t slotCount = rt.slots.size();
    const size_t channelCount = rt.channels.size();
    const size_t layerCount = rt.layers.size();
    SlotPose identity;
    rt.layerPose.assign(layerCount * slotCount, identity);
    // Seeded with the rest pose, so a fade interrupted before the first ComputePose copies a
    // sensible pose and not the identity.
    for (size_t l = 0; l < layerCount; ++l) {
        for (size_t i = 0; i < slotCount; ++i) {
            rt.layerPose[l * slotCount + i] = rt.slots[i].rest;
        }
    }
    rt.snapshotPose = rt.layerPose;
    rt.scratchPose.assign(slotCount, identity);
    rt.resultPose.assign(slotCount, identity);
    rt.layerCurves.assign(layerCount * channelCount, 0.0f);
    rt.snapshotCurves.assign(layerCount * channelCount, 0.0f);
    rt.scratchCurves.assign(channelCount, 0.0f);
    rt.resultCurves.assign(channelCount, 0.0f);
    rt.curveDefaults.assign(channelCount, 0.0f);
    // Recorded at the end of binding; EnsureBound compares against it on each call.
    rt.shape = ShapeOf(controller_);
    rt.structureBound = true;
    // The channels are new and have no setters yet, so the curve step has to run again.
    rt.curvesBound = false;
}

void Animator::BindCurves() {
    Runtime& rt = *runtime_;
    // Erasing shifts the indices that running loops and channel bindings rely on. It therefore
    // waits until nothing is being dispatched, and comes before the indices are worked out below.
    if (rt.dispatching == 0 && rt.bindingsDirty) {
        std::erase_if(rt.curveBindings,
                      [](const std::unique_ptr<Runtime::CurveBinding>& b) { return b->removed; });
        rt.bindingsDirty = false;
    }
    for (size_t c = 0; c < rt.channels.size(); ++c) {
        rt.channels[c].binding = -1;
        rt.curveDefaults[c] = 0.0f;
        for (size_t b = 0; b < rt.curveBindings.size(); ++b) {
            const Runtime::CurveBinding& binding = *rt.curveBindings[b];
            // BindCurve flags older bindings of a field before it adds another, so at most one
            // live binding matches a channel.
            if (!binding.removed && binding.field == rt.channels[c].field) {
                rt.channels[c].binding = static_cast<int>(b);
                rt.curveDefaults[c] = binding.defaultValue;
            }
        }
    }
    rt.curvesBound = true;
}

// --- Parameters ---------------------------------------------------------------------------------

bool Animator::FirstWarning(std::string_view category, std::string_view name) const {
    // Looks for "category:name" among the warnings already given, comparing piece by piece so that
    // a repeated call builds no string. For "state" and "Run" it seeks the 9 characters
    // "state:Run". A true result also records the pair, so call it only when the warning will
    // really be logged.
    for (const std::string& done : runtime_->warned) {
        if (done.size() == category.size() + 1 + name.size() && done.starts_with(category) &&
            done[category.size()] == ':' &&
            std::string_view(done).substr(category.size() + 1) == name) {
            return false;
        }
    }
    std::string key(category);
    key += ':';
    key += name;
    runtime_->warned.push_back(std::move(key));
    return true;
}

// Finds a parameter's index by name. A negative `type` accepts any type and a null `what` keeps
// silent, which is how HasParameter asks. The first entry with the name decides: if its type does
// not fit, the result is -1 without looking further.
int Animator::FindParameter(std::string_view name, int type, const char* what) const {
    if (controller_ != nullptr) {
        const auto& parameters = controller_->Parameters();
        // Bounded by both lists, since the controller may have gained parameters that have no
        // runtime value until the next binding.
        for (size_t i = 0; i < parameters.size() && i < runtime_->parameters.size(); ++i) {
            if (parameters[i].name != name) {
                continue;
            }
            // Bool access also reads and writes triggers (a trigger is a self-clearing bool).
            const bool boolOnTrigger = type == static_cast<int>(ParameterType::Bool) &&
                                       parameters[i].type == ParameterType::Trigger;
            if (type >= 0 && static_cast<int>(parameters[i].type) != type && !boolOnTrigger) {
                if (what != nullptr && FirstWarning("type", name)) {
                    Log::Warning("Animator on '" + Name() + "': " + what + " on parameter '" +
                                 std::string(name) + "', which is not " +
                                 TypeName(static_cast<ParameterType>(type)));
                }
                return -1;
            }
            return static_cast<int>(i);
        }
    }
    if (what != nullptr && FirstWarning("parameter", name)) {
        Log::Warning("Animator on '" + Name() + "': parameter '" + std::string(name) +
                     "' does not exist");
    }
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Float), "SetFloat");
    if (index >= 0) {
        runtime_->parameters[static_cast<size_t>(index)].f = value;
    }
}

// An unknown name or a wrong type reads as 0, after one warning.
float Animator::GetFloat(std::string_view name) const {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Float), "GetFloat");
    return index >= 0 ? runtime_->parameters[static_cast<size_t>(index)].f : 0.0f;
}

// The value stays an int here; conditions compare it as a float.
void Animator::SetInteger(std::string_view name, int value) {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Int), "SetInteger");
    if (index >= 0) {
        runtime_->parameters[static_cast<size_t>(index)].i = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Int), "GetInteger");
    return index >= 0 ? runtime_->parameters[static_cast<size_t>(index)].i : 0;
}

// Works on triggers too: setting one to false has the same effect as ResetTrigger.
void Animator::SetBool(std::string_view name, bool value) {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Bool), "SetBool");
    if (index >= 0) {
        runtime_->parameters[static_cast<size_t>(index)].b = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Bool), "GetBool");
    return index >= 0 && runtime_->parameters[static_cast<size_t>(index)].b;
}

// The trigger stays set across evaluations until a transition that lists it in its conditions is
// taken, or until it is reset.
void Animator::SetTrigger(std::string_view name) {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Trigger), "SetTrigger");
    if (index >= 0) {
        runtime_->parameters[static_cast<size_t>(index)].b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = FindParameter(name, static_cast<int>(ParameterType::Trigger), "ResetTrigger");
    if (index >= 0) {
        runtime_->parameters[static_cast<size_t>(index)].b = false;
    }
}

// Asks about existence alone, so a missing name leaves no warning behind.
bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(name, -1, nullptr) >= 0;
}

// --- Playback -----------------------------------------------------------------------------------

int Animator::FindStateIndex(size_t layer, std::string_view stateName) const {
    // Searches the controller itself and not the bound tables, so it also serves BindStructure
    // while those are being built. With duplicate names the first state wins.
    if (controller_ == nullptr || layer >= controller_->Layers().size()) {
        return -1;
    }
    const auto& states = controller_->Layers()[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::CheckLayer(int layer, const char* operation) const {
    // The play list is the measure of valid layers, because ResetPlayback fills it before any
    // binding. It is empty without a controller.
    if (layer >= 0 && static_cast<size_t>(layer) < runtime_->play.size()) {
        return true;
    }
    if (FirstWarning("layer", operation)) {
        Log::Warning("Animator on '" + Name() + "': " + operation + " on layer " +
                     std::to_string(layer) + ", which does not exist");
    }
    return false;
}

// Switches the layer at once, dropping a running cross-fade. normalizedTime is in clip lengths:
// 0.5 on a clip of 0.6 s starts at 0.3 s.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) {
        return;
    }
    const size_t l = static_cast<size_t>(layer);
    const int state = FindStateIndex(l, stateName);
    if (state < 0) {
        if (FirstWarning("state", stateName)) {
            Log::Warning("Animator on '" + Name() + "': state '" + std::string(stateName) +
                         "' not found on layer " + std::to_string(layer));
        }
        return;
    }
    Runtime::LayerPlay& play = runtime_->play[l];
    // Negative infinity means no particular time: a state already playing on its own carries on
    // undisturbed, and otherwise playback starts at 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (play.current.state == state && !play.inTransition) {
            return;
        }
        normalizedTime = 0.0f;
    }
    const double length = StateLength(controller_->Layers()[l].states[static_cast<size_t>(state)]);
    Runtime::Playback& current = play.current;
    current.state = state;
    current.time = current.previousTime = static_cast<double>(normalizedTime) * length;
    // Lets an event placed exactly at the start time fire on the next evaluation, even though that
    // evaluation does not advance.
    current.inclusive = true;
    current.previousInclusive = false;
    play.inTransition = false;
    play.sourceFrozen = false;
    play.next = Runtime::Playback{};
    // Without this the next evaluation would first add its step, and the requested time would
    // never be shown.
    play.hold = true;
}

// The duration is in seconds, while the offset is in lengths of the destination state.
void Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer,
                         float normalizedTimeOffset) {
    if (!CheckLayer(layer, "CrossFade")) {
        return;
    }
    const size_t l = static_cast<size_t>(layer);
    const int state = FindStateIndex(l, stateName);
    if (state < 0) {
        if (FirstWarning("state", stateName)) {
            Log::Warning("Animator on '" + Name() + "': state '" + std::string(stateName) +
                         "' not found on layer " + std::to_string(layer));
        }
        return;
    }
    // StartTransition may copy from the layer buffers, which have their proper size only after
    // binding.
    EnsureBound();
    StartTransition(l, state, durationSeconds, normalizedTimeOffset);
}

// Serves both CrossFade and the transitions chosen by StepLayer. The destination is not advanced
// here; its start time counts as not yet passed, so events lying on it are reported by the next
// evaluation.
void Animator::StartTransition(size_t layer, int destination, float duration, float offset) {
    Runtime& rt = *runtime_;
    Runtime::LayerPlay& play = rt.play[layer];
    const double length =
        StateLength(controller_->Layers()[layer].states[static_cast<size_t>(destination)]);
    Runtime::Playback entered;
    entered.state = destination;
    entered.time = entered.previousTime = static_cast<double>(offset) * length;
    // No fade: the destination replaces the current state, and a ComputePose later in the same
    // evaluation already shows it at its offset.
    if (duration <= 0.0f) {
        play.current = entered;
        play.inTransition = false;
        play.sourceFrozen = false;
        play.next = Runtime::Playback{};
        return;
    }
    if (play.inTransition && layer < rt.layers.size()) {
        // Interrupted: blend on from what was on screen rather than popping to either state.
        const size_t slotCount = rt.slots.size();
        const size_t channelCount = rt.channels.size();
        // layerPose still holds the mix from the last ComputePose, which is the pose last computed
        // for this layer. A second interruption takes a new copy in the same way.
        std::copy_n(rt.layerPose.begin() + static_cast<std::ptrdiff_t>(layer * slotCount),
                    slotCount,
                    rt.snapshotPose.begin() + static_cast<std::ptrdiff_t>(layer * slotCount));
        std::copy_n(rt.layerCurves.begin() + static_cast<std::ptrdiff_t>(layer * channelCount),
                    channelCount,
                    rt.snapshotCurves.begin() + static_cast<std::ptrdiff_t>(layer * channelCount));
        // The interrupted destination becomes the current state for queries, but with sourceFrozen
        // set its clip is neither advanced nor sampled.
        play.current = play.next;
        play.sourceFrozen = true;
    }
    play.next = entered;
    play.inTransition = true;
    play.elapsed = 0.0f;
    play.duration = duration;
}

int Animator::LayerCount() const {
    return static_cast<int>(runtime_->play.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (!CheckLayer(layer, "GetLayerWeight")) {
        return 0.0f;
    }
    return runtime_->play[static_cast<size_t>(layer)].weight;
}

// Writes to layer 0 are ignored without a warning, since the base layer stays at full weight.
void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayer(layer, "SetLayerWeight") || layer == 0) {
        return;
    }
    runtime_->play[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::IsInTransition(int layer) const {
    // Tests the range itself instead of calling CheckLayer, so a wrong layer simply gives false
    // and is not logged.
    return layer >= 0 && static_cast<size_t>(layer) < runtime_->play.size() &&
           runtime_->play[static_cast<size_t>(layer)].inTransition;
}

// Gives an empty info when there is no such playback: no next state outside a cross-fade, or no
// state at all.
AnimatorStateInfo Animator::MakeInfo(size_t layer, bool next) const {
    const Runtime::LayerPlay& play = runtime_->play[layer];
    if (next && !play.inTransition) {
        return {};
    }
    const Runtime::Playback& playback = next ? play.next : play.current;
    if (playback.state < 0) {
        return {};
    }
    const AnimatorState& state =
        controller_->Layers()[layer].states[static_cast<size_t>(playback.state)];
    const double length = StateLength(state);
    AnimatorStateInfo info;
    info.name = state.name;
    // Not wrapped: the whole part counts the cycles played. 1.5 s into a clip of 0.6 s gives 2.5,
    // two full rounds and half of the third.
    info.normalizedTime = static_cast<float>(playback.time / length);
    info.length = static_cast<float>(length);
    info.speed = state.speed;
    info.loop = StateLoops(state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentStateInfo")) {
        return {};
    }
    return MakeInfo(static_cast<size_t>(layer), false);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetNextStateInfo")) {
        return {};
    }
    return MakeInfo(static_cast<size_t>(layer), true);
}

// --- Evaluation ---------------------------------------------------------------------------------

namespace {

// Collects the passages of a state's events in the playback interval from `from` to `to`
// (seconds, either direction). The end of the interval counts; its start only when `inclusive`.
template <class Push>
void CollectEvents(const AnimationClip& clip, double length, bool loop, double from, double to,
                   bool inclusive, Push&& push) {
    // A step of zero passes nothing, unless the start itself still counts, as after a Play.
    if (from == to && !inclusive) {
        return;
    }
    const bool forward = to >= from;
    const auto& events = clip.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const double at = static_cast<double>(events[i].time);
        if (at < 0.0 || at > length) {
            continue;  // never shown: the clip clamps or wraps before it
        }
        // Without looping an event has just one passage, at its own time, however far playback
        // runs past the end.
        if (!loop) {
            const bool passed = forward ? ((at > from || (inclusive && at == from)) && at <= to)
                                        : ((at < from || (inclusive && at == from)) && at >= to);
            if (passed) {
                push(i, at);
            }
            continue;
        }
        if (forward) {
            const double first = (from - at) / length;
            // Cycle k passes the event at at + k * length. With length 1, at 0.25 and the interval
            // from 0.9 to 2.3, the start gives 0.65 and so k = 1, and the end gives floor(2.05) =
            // 2: passages at 1.25 and 2.25.
            int64_t k = static_cast<int64_t>(inclusive ? std::ceil(first) : std::floor(first) + 1);
            // Playback that starts at or after 0 has no earlier cycle. An event at 1.0 in a clip
            // of 1 s would otherwise fire at time 0 with k = -1.
            if (from >= 0.0) {
                k = std::max<int64_t>(k, 0);
            }
            const int64_t last = static_cast<int64_t>(std::floor((to - at) / length));
            // The cap keeps one huge step from flooding the queue; it applies to each event
            // separately.
            for (int64_t n = 0; k <= last && n < kMaxPassages; ++k, ++n) {
                push(i, at + static_cast<double>(k) * length);
            }
        } else {
            const double first = (from - at) / length;
            // Mirror image of the forward case, counting down. From 2.3 to 0.9 with the event at
            // 0.25, k runs from ceil(2.05) - 1 = 2 down to ceil(0.65) = 1.
            int64_t k = static_cast<int64_t>(inclusive ? std::floor(first) : std::ceil(first) - 1);
            const int64_t last = static_cast<int64_t>(std::ceil((to - at) / length));
            for (int64_t n = 0; k >= last && n < kMaxPassages; --k, ++n) {
                push(i, at + static_cast<double>(k) * length);
            }
        }
    }
}

bool ExitTimePassed(double previous, double current, bool inclusive, float exitTime) {
    // Times here are in state lengths, not seconds. Playing backwards never meets an exit time.
    if (current < previous) {
        return false;
    }
    const double exit = static_cast<double>(exitTime);
    if (exit >= 1.0) {
        // Late exits happen once, as soon as the state has played that far.
        return current >= exit;
    }
    // Early exits come round once per cycle.
    const double first = previous - exit;
    // Finds the first cycle whose exit lies after the previous time. With exit 0.9, going from 1.7
    // to 1.95, the start gives 0.8 and so k = 1; the exit at 1.9 has been reached, and the result
    // is true.
    int64_t k = static_cast<int64_t>(inclusive ? std::ceil(first) : std::floor(first) + 1);
    // Rules out exits in cycles before the state began.
    k = std::max<int64_t>(k, 0);
    return exit + static_cast<double>(k) <= current;
}

}  // namespace

// Advances one layer, queues the events it passes, and then starts at most one transition. Time
// moves first, so that exit times are tested on the interval just played.
void Animator::StepLayer(size_t layer, float deltaTime) {
    Runtime& rt = *runtime_;
    Runtime::LayerPlay& play = rt.play[layer];
    const Runtime::Layer& compiled = rt.layers[layer];
    if (compiled.stateCount == 0 || play.current.state < 0) {
        return;
    }
    float step = deltaTime;
    // The step becomes zero but the rest still runs, so events at the requested time and
    // transitions are handled in this evaluation.
    if (play.hold) {
        step = 0.0f;
        play.hold = false;
    }

    // Moves one playback and, if asked, queues the events it passed. previousTime and
    // previousInclusive must be saved before time and inclusive change, because the exit time test
    // reads them afterwards.
    auto advance = [&](Runtime::Playback& playback, bool events) {
        const Runtime::State& state = rt.StateOf(layer, playback.state);
        playback.previousTime = playback.time;
        playback.previousInclusive = playback.inclusive;
        // A negative product, from either speed, plays backwards.
        playback.time += static_cast<double>(step) * static_cast<double>(state.definition->speed);
        if (events && state.clip != nullptr && !state.clip->Events().empty()) {
            CollectEvents(*state.clip, state.length, state.loop, playback.previousTime,
                          playback.time, playback.inclusive, [&](size_t index, double at) {
                              // Going backwards past 0.5 and then 0.2 gives the keys -0.5 and
                              // -0.2, which sort in the order they were passed.
                              const bool forward = playback.time >= playback.previousTime;
                              rt.pending.push_back(Runtime::PendingEvent{
                                  layer, forward ? at : -at, rt.pending.size(),
                                  &state.clip->Events()[index]});
                          });
        }
        playback.inclusive = false;
    };

    if (play.inTransition) {
        // During a cross-fade only the destination reports events; the fading source moves on
        // silently, or not at all when frozen.
        if (!play.sourceFrozen) {
            advance(play.current, false);
        }
        advance(play.next, true);
        // The absolute value lets a fade finish in reverse playback too. The state's own speed
        // plays no part in it.
        play.elapsed += std::abs(step);
        if (play.elapsed >= play.duration) {
            // Copies the previous time and its flag along with the rest, so the exit time test
            // below still sees this step's interval.
            play.current = play.next;
            play.next = Runtime::Playback{};
            play.inTransition = false;
            play.sourceFrozen = false;
        }
    } else {
        advance(play.current, true);
    }

    // Transitions are judged from the state the layer is going to, which during a cross-fade is
    // the destination.
    const Runtime::Playback& heading = play.inTransition ? play.next : play.current;
    const Runtime::State& headingState = rt.StateOf(layer, heading.state);
    // True when the exit time, if there is one, and every condition are met. A transition with
    // neither holds immediately.
    auto holds = [&](const Runtime::Transition& transition) {
        const AnimatorStateTransition& definition = *transition.definition;
        if (definition.hasExitTime &&
            !ExitTimePassed(heading.previousTime / headingState.length,
                            heading.time / headingState.length, heading.previousInclusive,
                            definition.exitTime)) {
            return false;
        }
        for (size_t c = 0; c < transition.conditionCount; ++c) {
            const Runtime::Condition& condition = rt.conditions[transition.firstCondition + c];
            if (condition.parameter < 0) {
                return false;
            }
            const Runtime::Parameter& p = rt.parameters[static_cast<size_t>(condition.parameter)];
            // Numeric modes compare as float, so an int parameter is converted first; If and IfNot
            // read the bool instead.
            const float value = p.type == ParameterType::Float ? p.f : static_cast<float>(p.i);
            bool ok = false;
            switch (condition.mode) {
                case AnimatorConditionMode::If:
                    ok = p.b;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = !p.b;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = value > condition.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    ok = value < condition.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    ok = value == condition.threshold;
                    break;
                case AnimatorConditionMode::NotEqual:
                    ok = value != condition.threshold;
                    break;
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    };

    const Runtime::Transition* chosen = nullptr;
    // Any-state transitions go first and in list order, and they are also tried during a
    // cross-fade, which they can interrupt.
    for (size_t t = 0; t < compiled.anyCount && chosen == nullptr; ++t) {
        const Runtime::Transition& transition = rt.transitions[compiled.firstAny + t];
        // Without this check a condition that stays true would restart the state on each
        // evaluation.
        if (!transition.definition->canTransitionToSelf &&
            transition.destination == heading.state) {
            continue;
        }
        if (holds(transition)) {
            chosen = &transition;
        }
    }
    // A state's own transitions wait for the cross-fade to end. A fade that finished in this step
    // already counts as ended.
    if (chosen == nullptr && !play.inTransition) {
        const Runtime::State& state = rt.StateOf(layer, play.current.state);
        for (size_t t = 0; t < state.transitionCount && chosen == nullptr; ++t) {
            const Runtime::Transition& transition = rt.transitions[state.firstTransition + t];
            if (holds(transition)) {
                chosen = &transition;
            }
        }
    }
    if (chosen == nullptr) {
        return;
    }
    // Triggers are only noted here and cleared by Evaluate after the last layer, so one trigger
    // can start transitions on several layers in the same evaluation.
    for (size_t c = 0; c < chosen->conditionCount; ++c) {
        const int parameter = rt.conditions[chosen->firstCondition + c].parameter;
        if (parameter >= 0 &&
            rt.parameters[static_cast<size_t>(parameter)].type == ParameterType::Trigger) {
            rt.consumedTriggers.push_back(parameter);
        }
    }
    StartTransition(layer, chosen->destination, chosen->definition->duration,
                    chosen->definition->offset);
}

// Builds the result from the bottom layer upwards, starting from rest poses and curve defaults.
// Within a layer the cross-fade is blended first, and the layer's weight then mixes it over the
// result so far.
void Animator::ComputePose() {
    Runtime& rt = *runtime_;
    const size_t slotCount = rt.slots.size();
    const size_t channelCount = rt.channels.size();
    for (size_t i = 0; i < slotCount; ++i) {
        rt.resultPose[i] = rt.slots[i].rest;
    }
    std::copy(rt.curveDefaults.begin(), rt.curveDefaults.end(), rt.resultCurves.begin());

    // Starts from the result of the layers below, so a slot or curve the clip does not key passes
    // through unchanged instead of falling back to rest.
    auto sample = [&](size_t layer, const Runtime::Playback& playback, SlotPose* pose,
                      float* curves) {
        std::copy(rt.resultPose.begin(), rt.resultPose.end(), pose);
        std::copy(rt.resultCurves.begin(), rt.resultCurves.end(), curves);
        const Runtime::State& state = rt.StateOf(layer, playback.state);
        if (state.clip == nullptr) {
            return;
        }
        const float time = WrapTime(playback.time, state.length, state.loop);
        const auto& tracks = state.clip->Tracks();
        // Takes the smaller count in case the clip's track list has changed since binding; the
        // window in trackSlots has only trackCount entries.
        const size_t trackCount = std::min(tracks.size(), state.trackCount);
        for (size_t k = 0; k < trackCount; ++k) {
            const int slot = rt.trackSlots[state.firstTrack + k];
            if (slot < 0) {
                continue;
            }
            const TransformTrack& track = tracks[k];
            SlotPose& target = pose[static_cast<size_t>(slot)];
            if (!track.positionKeys.empty()) {
                target.position = AnimationClip::Sample(track.positionKeys, time);
            }
            if (!track.rotationKeys.empty()) {
                target.rotation = AnimationClip::Sample(track.rotationKeys, time);
            }
            if (!track.scaleKeys.empty()) {
                target.scale = AnimationClip::Sample(track.scaleKeys, time);
            }
        }
        const auto& floatTracks = state.clip->Curves();
        const size_t curveCount = std::min(floatTracks.size(), state.curveCount);
        for (size_t j = 0; j < curveCount; ++j) {
            curves[static_cast<size_t>(rt.curveChannels[state.firstCurve + j])] =
                floatTracks[j].curve.Evaluate(time);
        }
    };

    for (size_t l = 0; l < rt.layers.size(); ++l) {
        const Runtime::LayerPlay& play = rt.play[l];
        SlotPose* pose = rt.layerPose.data() + l * slotCount;
        float* curves = rt.layerCurves.data() + l * channelCount;
        if (rt.layers[l].stateCount == 0 || play.current.state < 0) {
            // A layer with nothing to play passes the lower result on, and its buffer is still
            // filled in case it is copied later.
            std::copy(rt.resultPose.begin(), rt.resultPose.end(), pose);
            std::copy(rt.resultCurves.begin(), rt.resultCurves.end(), curves);
            continue;
        }
        if (play.sourceFrozen) {
            std::copy_n(rt.snapshotPose.begin() + static_cast<std::ptrdiff_t>(l * slotCount),
                        slotCount, pose);
            std::copy_n(rt.snapshotCurves.begin() + static_cast<std::ptrdiff_t>(l * channelCount),
                        channelCount, curves);
        } else {
            sample(l, play.current, pose, curves);
        }
        if (play.inTransition) {
            // The destination is sampled over the same lower result as the source, so targets that
            // neither clip keys stay put throughout the fade.
            sample(l, play.next, rt.scratchPose.data(), rt.scratchCurves.data());
            // 0.05 s into a fade of 0.2 s gives 0.25, a quarter of the way to the destination.
            const float w =
                play.duration > 0.0f ? std::clamp(play.elapsed / play.duration, 0.0f, 1.0f) : 1.0f;
            for (size_t i = 0; i < slotCount; ++i) {
                pose[i] = Blend(pose[i], rt.scratchPose[i], w);
            }
            for (size_t c = 0; c < channelCount; ++c) {
                curves[c] += (rt.scratchCurves[c] - curves[c]) * w;
            }
        }
        const float weight = l == 0 ? 1.0f : play.weight;
        // Full weight replaces the result outright. A lower weight mixes: a curve at 0.2 below and
        // 1.0 on this layer gives 0.6 at weight 0.5. Weight 0 leaves the result alone, though the
        // layer's own pose was computed.
        if (weight >= 1.0f) {
            std::copy_n(pose, slotCount, rt.resultPose.begin());
            std::copy_n(curves, channelCount, rt.resultCurves.begin());
        } else if (weight > 0.0f) {
            for (size_t i = 0; i < slotCount; ++i) {
                rt.resultPose[i] = Blend(rt.resultPose[i], pose[i], weight);
            }
            for (size_t c = 0; c < channelCount; ++c) {
                rt.resultCurves[c] += (curves[c] - rt.resultCurves[c]) * weight;
            }
        }
    }
}

// Writes local values, and only in the channels that binding marked. Slots whose object is gone or
// about to be destroyed are passed over.
void Animator::ApplyPose() {
    Runtime& rt = *runtime_;
    for (size_t i = 0; i < rt.slots.size(); ++i) {
        const Runtime::Slot& slot = rt.slots[i];
        SceneObject* object = slot.target.Get();
        if (object == nullptr || object->IsPendingDestroy() || slot.channels == 0) {
            continue;
        }
        Transform& transform = object->GetTransform();
        const SlotPose& pose = rt.resultPose[i];
        if ((slot.channels & kPosition) != 0) {
            transform.LocalPosition(pose.position);
        }
        if ((slot.channels & kRotation) != 0) {
            transform.LocalRotation(pose.rotation);
        }
        if ((slot.channels & kScale) != 0) {
            transform.LocalScale(pose.scale);
        }
    }
}

void Animator::ApplyCurves() {
    Runtime& rt = *runtime_;
    if (!rt.curvesBound) {
        BindCurves();
    }
    // While this is raised, a setter that binds or unbinds curves only flags entries and appends
    // to the list, so the indices used by the loop stay valid.
    ++rt.dispatching;
    for (size_t c = 0; c < rt.channels.size(); ++c) {
        const int index = rt.channels[c].binding;
        if (index < 0 || static_cast<size_t>(index) >= rt.curveBindings.size()) {
            continue;
        }
        // The reference survives growth of the list because each binding is allocated on its own.
        Runtime::CurveBinding& binding = *rt.curveBindings[static_cast<size_t>(index)];
        if (binding.removed) {
            continue;
        }
        if (IsOwnerGone(binding.owner)) {
            // Clearing curvesBound makes the next EnsureBound run BindCurves, which erases the
            // entry and resets the channel.
            binding.removed = true;
            rt.bindingsDirty = true;
            rt.curvesBound = false;
            continue;
        }
        binding.setter(rt.resultCurves[c]);
    }
    --rt.dispatching;
}

// Calls the hooks on the owner's components once for each layer that has its IK pass on, after the
// pose is applied and before SolveIK reads the goals.
void Animator::RunIKPass() {
    Runtime& rt = *runtime_;
    if (rt.skeleton == nullptr) {
        return;
    }
    // Without any layer there is still one pass, with index 0, so IK can work on a skeleton that
    // has no controller.
    const size_t passes = std::max<size_t>(rt.layers.size(), 1);
    for (size_t l = 0; l < passes; ++l) {
        if (!rt.layers.empty() && !rt.layers[l].ikPass) {
            continue;
        }
        // Indexed: a hook may add components to the object.
        for (size_t i = 0; i < Owner().Components().size(); ++i) {
            Component* component = Owner().Components()[i];
            if (component->IsActiveAndEnabled() && !component->IsPendingDestroy()) {
                ComponentHooks::AnimatorIK(*component, static_cast<int>(l));
            }
        }
    }
}

// Bends each limb with a weighted goal on top of the pose already applied. Goals are not reset
// here, so a weight stays in force until it is set again.
void Animator::SolveIK() {
    Skeleton* skeleton = runtime_->skeleton;
    if (skeleton == nullptr) {
        return;
    }
    for (size_t g = 0; g < kChains.size(); ++g) {
        const IKGoalState& goal = goals_[g];
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) {
            continue;
        }
        const Chain& chain = kChains[g];
        Transform* upper = skeleton->GetBoneTransform(chain.upper);
        Transform* lower = skeleton->GetBoneTransform(chain.lower);
        Transform* end = skeleton->GetBoneTransform(chain.end);
        if (upper == nullptr || lower == nullptr || end == nullptr) {
            continue;
        }
        if (goal.positionWeight > 0.0f) {
            const glm::vec3 a = upper->Position();
            const glm::vec3 b = lower->Position();
            const glm::vec3 c = end->Position();
            // The weight moves the target and not the finished result: with the end at x = 1, the
            // goal at x = 3 and weight 0.5, the limb reaches for x = 2.
            const glm::vec3 target = c + (goal.position - c) * goal.positionWeight;
            const IKHintState& hint = hints_[HintIndex(chain.hint)];
            // With hint weight 0 the pole is the middle joint itself, which keeps the bend
            // direction of the animated pose.
            const glm::vec3 pole = b + (hint.position - b) * hint.weight;
            glm::vec3 bend = pole - a;
            const glm::vec3 toTarget = target - a;
            // A target on top of the limb's root has no direction, and normalizing it would give
            // invalid numbers.
            if (glm::dot(toTarget, toTarget) > 1e-12f) {
                const glm::vec3 d = glm::normalize(toTarget);
                // The part of the bend direction at right angles to the reach; only this part
                // tells which way the joint should point.
                const glm::vec3 across = bend - d * glm::dot(bend, d);
                const float upperLength = glm::length(b - a);
                // The limit scales with the limb: the sideways part must reach a thousandth of the
                // upper bone's length, 0.3 mm for a bone of 0.3 m.
                if (glm::dot(across, across) < 1e-6f * upperLength * upperLength) {
                    // A straight limb says nothing about its bend: knees go forward, elbows
                    // back and down.
                    const Transform& body = skeleton->GetTransform();
                    bend = chain.leg ? body.Forward() : -(body.Forward() + body.Up());
                }
            }
            TwoBoneIK::Solve(*upper, *lower, *end, target, bend);
        }
        if (goal.rotationWeight > 0.0f) {
            // Comes after the position solve, so the blend starts from the rotation the solved
            // limb has left on the end bone.
            end->Rotation(PoseMath::Slerp(end->Rotation(), goal.rotation, goal.rotationWeight));
        }
    }
}

// Delivers the events queued by StepLayer, layer by layer and in the order playback passed them,
// to the handlers registered under the event's function name.
void Animator::DispatchEvents() {
    Runtime& rt = *runtime_;
    if (rt.pending.empty()) {
        return;
    }
    std::sort(rt.pending.begin(), rt.pending.end(),
              [](const Runtime::PendingEvent& a, const Runtime::PendingEvent& b) {
                  if (a.layer != b.layer) {
                      return a.layer < b.layer;
                  }
                  if (a.key != b.key) {
                      return a.key < b.key;
                  }
                  // std::sort does not keep equal elements in order, so the collection order has
                  // to be compared explicitly.
                  return a.sequence < b.sequence;
              });
    ++rt.dispatching;
    for (size_t e = 0; e < rt.pending.size(); ++e) {
        const AnimationEvent& event = *rt.pending[e].event;
        bool received = false;
        // The size is read again on each round, so a handler added during the loop under the same
        // name also receives this event.
        for (size_t h = 0; h < rt.handlers.size(); ++h) {
            Runtime::Handler& handler = *rt.handlers[h];
            if (handler.removed || handler.name != event.functionName) {
                continue;
            }
            if (IsOwnerGone(handler.owner)) {
                handler.removed = true;
                rt.handlersDirty = true;
                continue;
            }
            // Set before the call, so a handler that removes itself still counts as having
            // received the event.
            received = true;
            handler.call(event);
        }
        if (!received && FirstWarning("event", event.functionName)) {
            Log::Warning("Animator on '" + Name() + "': no handler for animation event '" +
                         event.functionName + "'");
        }
    }
    --rt.dispatching;
    rt.pending.clear();
    // Erasing waits until no dispatch is running; until then entries are only skipped by their
    // flag.
    if (rt.dispatching == 0 && rt.handlersDirty) {
        std::erase_if(rt.handlers,
                      [](const std::unique_ptr<Runtime::Handler>& h) { return h->removed; });
        rt.handlersDirty = false;
    }
}

// Runs one complete update. deltaTime is in seconds and is scaled by the animator's speed; a step
// of 0 keeps the time but still refreshes the pose.
void Animator::Evaluate(float deltaTime) {
    Runtime& rt = *runtime_;
    // A nested call would clear the event queue and overwrite the pose buffers the outer call is
    // still using, so it is refused with an error.
    if (rt.evaluating) {
        Log::Error("Animator on '" + Name() + "': Evaluate called from its own callbacks");
        return;
    }
    rt.evaluating = true;
    EnsureBound();
    // Kept for this evaluation only, so the IK steps share one lookup; it is reset to null at the
    // end.
    rt.skeleton = skeleton_.Get();
    const float step = deltaTime * speed_;
    rt.pending.clear();
    rt.consumedTriggers.clear();
    for (size_t l = 0; l < rt.layers.size(); ++l) {
        StepLayer(l, step);
    }
    // All layers have stepped by now, so each has had its chance to see the trigger.
    for (int parameter : rt.consumedTriggers) {
        rt.parameters[static_cast<size_t>(parameter)].b = false;
    }
    ComputePose();
    ApplyPose();
    // Curves go out before the IK hooks, so a hook can use a value that a curve setter has just
    // stored, such as a goal weight.
    ApplyCurves();
    RunIKPass();
    SolveIK();
    onPoseApplied_.Invoke();
    // Events come last, so handlers find the final pose, IK included. A Play or parameter change
    // made there shows at the next evaluation.
    DispatchEvents();
    rt.skeleton = nullptr;
    rt.evaluating = false;
}

// --- Events and curves --------------------------------------------------------------------------

void Animator::AddEventHandler(std::string functionName, EventHandler handler,
                               const Object* owner) {
    // An empty function is ignored. Several handlers may share a name, and they are called in the
    // order they were added.
    if (!handler) {
        return;
    }
    auto entry = std::make_unique<Runtime::Handler>();
    entry->name = std::move(functionName);
    entry->call = std::move(handler);
    entry->owner = OwnerId(owner);
    runtime_->handlers.push_back(std::move(entry));
}

// Flags first and erases only outside a dispatch, so a handler may remove itself or others while
// it runs.
void Animator::RemoveEventHandlers(std::string_view functionName) {
    Runtime& rt = *runtime_;
    for (auto& handler : rt.handlers) {
        if (handler->name == functionName) {
            handler->removed = true;
            rt.handlersDirty = true;
        }
    }
    if (rt.dispatching == 0) {
        std::erase_if(rt.handlers,
                      [](const std::unique_ptr<Runtime::Handler>& h) { return h->removed; });
        rt.handlersDirty = false;
    }
}

void Animator::RemoveEventHandlers(const Object* owner) {
    Runtime& rt = *runtime_;
    const ObjectId id = OwnerId(owner);
    // A null owner matches nothing. Otherwise the call would remove every handler registered
    // without an owner.
    if (id.IsNone()) {
        return;
    }
    for (auto& handler : rt.handlers) {
        if (handler->owner == id) {
            handler->removed = true;
            rt.handlersDirty = true;
        }
    }
    if (rt.dispatching == 0) {
        std::erase_if(rt.handlers,
                      [](const std::unique_ptr<Runtime::Handler>& h) { return h->removed; });
        rt.handlersDirty = false;
    }
}

void Animator::BindCurve(std::string field, CurveSetter setter, const Object* owner,
                         float defaultValue) {
    Runtime& rt = *runtime_;
    // A field has one live binding, so the newer one replaces the older. This loop must come
    // first, because `field` is moved from below.
    for (auto& binding : rt.curveBindings) {
        if (binding->field == field) {
            binding->removed = true;
            rt.bindingsDirty = true;
        }
    }
    // An empty setter leaves the field unbound, with the same effect as UnbindCurve.
    if (setter) {
        auto binding = std::make_unique<Runtime::CurveBinding>();
        binding->field = std::move(field);
        binding->setter = std::move(setter);
        binding->owner = OwnerId(owner);
        binding->defaultValue = defaultValue;
        rt.curveBindings.push_back(std::move(binding));
    }
    rt.curvesBound = false;
}

// Only flags the entry: BindCurves erases it and disconnects the channel later, and until then
// ApplyCurves skips it.
void Animator::UnbindCurve(std::string_view field) {
    Runtime& rt = *runtime_;
    for (auto& binding : rt.curveBindings) {
        if (binding->field == field) {
            binding->removed = true;
            rt.bindingsDirty = true;
        }
    }
    rt.curvesBound = false;
}

// --- Inverse kinematics -------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, glm::vec3 position) {
    goals_[GoalIndex(goal)].position = position;
}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].position;
}
// Clamped so that SolveIK cannot aim beyond the goal or away from it.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[GoalIndex(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].positionWeight;
}
// Normalized on entry because the Slerp in SolveIK works with unit quaternions; a zero quaternion
// is not a valid argument.
void Animator::SetIKRotation(AvatarIKGoal goal, glm::quat rotation) {
    goals_[GoalIndex(goal)].rotation = glm::normalize(rotation);
}
glm::quat Animator::GetIKRotation(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[GoalIndex(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].rotationWeight;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, glm::vec3 position) {
    hints_[HintIndex(hint)].position = position;
}
glm::vec3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
    return hints_[HintIndex(hint)].position;
}
// At 1 the limb bends towards the hint; at 0 the hint's position has no influence.
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    hints_[HintIndex(hint)].weight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const {
    return hints_[HintIndex(hint)].weight;
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Animator::OnEnable() {
    // Needs a running Application, unlike OnDisable.
    Application::Current().GetSystem<AnimatorSystem>().Register(*this);
}

void Animator::OnDisable() {
    // Disabling can happen during shutdown, when the application or its system may already be
    // gone; there is then nothing to unregister from.
    if (Application* app = Application::CurrentOrNull(); app != nullptr) {
        if (AnimatorSystem* system = app->FindSystem<AnimatorSystem>(); system != nullptr) {
            system->Unregister(*this);
        }
    }
}

}  // namespace Engine
