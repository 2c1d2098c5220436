/*
 * Builds fighters on the shared animation content and measures their bones in the root's frame.
 * MakeFighter comes first, tying an animator to the controller and to the fixture's `events` and
 * `curves`; PoseAt then jumps to a moment of a state and has ReadPose collect the result. Fighters
 * made in one test share both maps, so their recordings mix.
 */
#include "tests/content/animations/FighterAnimationTest.h"

#include <set>

#include "engine/core/Transform.h"

namespace AnimationContent {

const FighterAnimationSet& FighterAnimationTest::Content() {
    static const FighterAnimationSet set = FighterAnimationSet::Load();
    return set;
}

FighterAnimationTest::Fighter FighterAnimationTest::MakeFighter(const std::string& name) {
    Fighter fighter;
    fighter.root = &Engine::SceneObject::Create(name);
    fighter.skeleton = &Engine::Skeleton::Build(*fighter.root);
    fighter.animator = &fighter.root->AddComponent<Engine::Animator>();
    // The animator gets a pointer into the static set, not a controller of its own; without a
    // loaded controller the fighter is still built.
    if (Content().controller) {
        fighter.animator->Controller(&*Content().controller);
    }
    // Sets, because several clips may use one name and each name should be bound once.
    std::set<std::string> functions;
    std::set<std::string> fields;
    for (const auto& [clipName, clip] : Content().clips) {
        for (const Engine::AnimationEvent& event : clip.Events()) {
            functions.insert(event.functionName);
        }
        for (const Engine::FloatTrack& curve : clip.Curves()) {
            fields.insert(curve.field);
        }
    }
    for (const std::string& function : functions) {
        // Handlers and setters are bound once here, so playing allocates nothing for them.
        events[function].reserve(256);
        fighter.animator->AddEventHandler(function,
                                          [this, function](const Engine::AnimationEvent& event) {
                                              auto& list = events[function];
                                              // Stops at the reserved capacity instead of
                                              // reallocating, so a very long run loses its latest
                                              // events.
                                              if (list.size() < list.capacity()) {
                                                  list.push_back(event);
                                              }
                                          });
    }
    for (const std::string& field : fields) {
        curves[field] = 0.0f;
        // Map elements stay put while later fields are inserted, which keeps this pointer valid
        // for the setter.
        float* value = &curves[field];
        fighter.animator->BindCurve(field, [value](float v) { *value = v; });
    }
    return fighter;
}

FighterPose FighterAnimationTest::PoseAt(const Fighter& fighter, const std::string& state,
                                         float seconds) {
    const Engine::AnimationClip* clip = Content().FindClip(state);
    // Play takes a fraction of the clip: 0.3 s into a 1.2 s clip is 0.25. An unknown or
    // zero-length clip counts as one second, avoiding a division by zero.
    const float length = clip != nullptr && clip->Length() > 0.0f ? clip->Length() : 1.0f;
    fighter.animator->Play(state, 0, seconds / length);
    // A zero step poses the bones at the requested moment without moving time on.
    fighter.animator->Evaluate(0.0f);
    return ReadPose(fighter);
}

FighterPose FighterAnimationTest::ReadPose(const Fighter& fighter) {
    FighterPose pose;
    const Engine::HumanoidDescription& description = fighter.skeleton->Description();
    const Engine::Transform& root = fighter.root->GetTransform();
    for (Engine::HumanBodyBones bone : Engine::HumanBones::All()) {
        const size_t i = Engine::HumanBones::Index(bone);
        const Engine::Transform* transform = fighter.skeleton->GetBoneTransform(bone);
        // A bone the skeleton lacks keeps its initial entry in the pose.
        if (transform == nullptr) {
            continue;
        }
        const Engine::HumanBoneDefinition& definition = description.Bone(bone);
        // The bone's direction is turned by its rotation before being added to the joint; both
        // points then go into the root's frame, so where the fighter stands does not matter.
        const glm::vec3 end = transform->Position() +
                              transform->Rotation() * (definition.direction * definition.length);
        pose.joint[i] = root.InverseTransformPoint(transform->Position());
        pose.tip[i] = root.InverseTransformPoint(end);
        pose.local[i] = transform->LocalRotation();
    }
    return pose;
}

}  // namespace AnimationContent
