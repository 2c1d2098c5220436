/*
 * Pins down how animation clips are sampled and how clips and controllers are read from JSON text.
 * The sampling tests build clips or bare key lists in code and compare values at chosen times,
 * including times outside the keys. The parser tests feed inline JSON, some with a callback that
 * turns names into assets or clips, and check the resulting structure together with the exact log
 * lines. Each of them opens a log capture before parsing, because the messages are part of the
 * expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"

namespace {

using Engine::AnimationClip;
using Engine::HumanBodyBones;

// Yaw in degrees of a rotation about the y axis alone; with other axes mixed in, the result would
// not be a plain yaw. A quaternion and its negation are the same rotation, so a negative w is
// flipped first to keep the answer within ±180. For -20° stored as 340°, w is cos 170° = -0.98:
// unflipped it would read 340, flipped it reads -20.
float YawOf(glm::quat q) {
    if (q.w < 0.0f) {
        q = -q;
    }
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
}

TEST(AnimationClipSampling, PositionsInterpolateLinearlyAndHoldOutsideTheKeys) {
    const std::vector<Engine::Vector3Key> keys = {
        {0.5f, glm::vec3(0, 0, 0)}, {1.0f, glm::vec3(2, 4, 0)}, {2.0f, glm::vec3(2, 0, -6)}};
    // The times cover a hold before the first key, exact hits on keys, midpoints and a hold after
    // the last key. At 0.75, halfway from 0.5 to 1.0, (0,0,0) and (2,4,0) give (1,2,0); at 1.5,
    // (2,4,0) and (2,0,-6) give (2,2,-3).
    const struct {
        float time;
        glm::vec3 expected;
    } cases[] = {
        {-1.0f, {0, 0, 0}}, {0.5f, {0, 0, 0}},  {0.75f, {1, 2, 0}}, {1.0f, {2, 4, 0}},
        {1.5f, {2, 2, -3}}, {2.0f, {2, 0, -6}}, {9.0f, {2, 0, -6}},
    };
    for (const auto& c : cases) {
        const glm::vec3 got = AnimationClip::Sample(keys, c.time);
        EXPECT_NEAR(glm::length(got - c.expected), 0.0f, 1e-5f) << "t=" << c.time;
    }
    // A list without keys must yield zero rather than read a first key that does not exist.
    EXPECT_EQ(AnimationClip::Sample(std::vector<Engine::Vector3Key>{}, 1.0f), glm::vec3(0.0f));
}

TEST(AnimationClipSampling, RotationsTurnTheShortWayAtConstantSpeed) {
    // The last key lies beyond the clip's length of 1, which does not matter here: the static
    // Sample works on the key list alone and does not know the length.
    AnimationClip clip("Turn", 1.0f, false);
    clip.AddBoneEulerKey(HumanBodyBones::Head, 1.0f, glm::vec3(0, 90, 0));
    clip.AddBoneEulerKey(HumanBodyBones::Head, 0.0f, glm::vec3(0, 0, 0));    // out of order
    clip.AddBoneEulerKey(HumanBodyBones::Head, 2.0f, glm::vec3(0, -20, 0));  // = 340°
    const auto& keys = clip.FindBoneTrack(HumanBodyBones::Head)->rotationKeys;
    // Asserted rather than expected, since the next line indexes the list. The key at 0 was added
    // second, so finding it at the front shows that keys are kept in time order.
    ASSERT_EQ(keys.size(), 3U);
    EXPECT_EQ(keys[0].time, 0.0f);
    // The quarter point is what tests constant speed. Blending the quaternions linearly and
    // normalizing would also give 45° at the middle, but about 21.6° here instead of 22.5°.
    EXPECT_NEAR(YawOf(AnimationClip::Sample(keys, 0.25f)), 22.5f, 1e-3f);
    EXPECT_NEAR(YawOf(AnimationClip::Sample(keys, 0.5f)), 45.0f, 1e-3f);
    // From 90° to −20°: through 35°, not the long way through 215°.
    EXPECT_NEAR(YawOf(AnimationClip::Sample(keys, 1.5f)), 35.0f, 1e-3f);

    // Keys given as opposite quaternions of nearly the same rotation still take the short way.
    std::vector<Engine::QuaternionKey> flipped = {
        {0.0f, Engine::Rotation::FromEuler(glm::vec3(0, 10, 0))},
        {1.0f, -Engine::Rotation::FromEuler(glm::vec3(0, 30, 0))}};
    // The midpoint of 10° and 30° is 20°. The negated second key makes the dot product of the two
    // negative; interpolating without correcting the sign would pass through 200°, which YawOf
    // reports as -160.
    EXPECT_NEAR(YawOf(AnimationClip::Sample(flipped, 0.5f)), 20.0f, 1e-3f);
}

TEST(AnimationClipSampling, LoopingClipsWrapAndOthersHoldTheirEnds) {
    AnimationClip loop("Idle", 2.0f, true);
    AnimationClip once("Punch", 2.0f, false);
    // Looped times wrap into the range from 0 up to but not including the length: 7.25 - 3 × 2 =
    // 1.25, -0.5 + 2 = 1.5, and exactly 2.0 returns to 0. Clamped times stop at 0 and at the full
    // 2.0, so the last pose stays reachable.
    const struct {
        double playback;
        float looped;
        float clamped;
    } cases[] = {{0.0, 0.0f, 0.0f}, {0.5, 0.5f, 0.5f},   {2.0, 0.0f, 2.0f},
                 {2.5, 0.5f, 2.0f}, {7.25, 1.25f, 2.0f}, {-0.5, 1.5f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(loop.ClipTime(c.playback), c.looped, 1e-5f) << c.playback;
        EXPECT_NEAR(once.ClipTime(c.playback), c.clamped, 1e-5f) << c.playback;
    }
}

// A length of 0 at construction means the length follows the content: it grows from 0 to 0.4 with
// a key, to 0.7 with a curve and to 0.9 with an event. The earlier event at 0.1 does not pull it
// back.
TEST(AnimationClipSampling, LengthDefaultsToTheLastKeyOrEvent) {
    AnimationClip clip("Open", 0.0f, false);
    EXPECT_EQ(clip.Length(), 0.0f);
    clip.AddPositionKey("Lid", 0.4f, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
    clip.SetCurve("glow", Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.7f, 1.0f));
    EXPECT_FLOAT_EQ(clip.Length(), 0.7f);
    clip.AddEvent(Engine::AnimationEvent{0.9f, "Done"});
    clip.AddEvent(Engine::AnimationEvent{0.1f, "Start"});
    EXPECT_FLOAT_EQ(clip.Length(), 0.9f);
    // Added last but due first, so it has to move to the front of the list.
    EXPECT_EQ(clip.Events().front().functionName, "Start");
    // An explicit length wins over the derived one, even when it is shorter than the content: the
    // event at 0.9 now lies past the end.
    clip.Length(0.5f);
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    // Tracks are found again by their target, not duplicated.
    clip.AddScaleKey("Lid", 0.0f, glm::vec3(1));
    // The position and scale keys of "Lid" share one track, and the "glow" curve is not counted
    // among the tracks.
    EXPECT_EQ(clip.Tracks().size(), 1U);
}

TEST(AnimationJsonClip, ReadsTracksCurvesAndEvents) {
    const Engine::Asset sound("Whoosh");
    // Key rows start with the time. Bone rotations follow with three Euler angles in degrees,
    // positions and scales with their three components, and curve rows with a value and,
    // optionally, two more numbers.
    const char* text = R"({
        "name": "Uppercut", "length": 0.8, "loop": false,
        "bones": {
            "RightUpperArm": { "rotation": [[0, 0, 0, 0], [0.4, 0, 0, 90]] },
            "Hips": { "position": [[0, 0, 1, 0], [0.8, 0, 1.2, 0.1]] }
        },
        "paths": { "Fx/Trail": { "scale": [[0, 1, 1, 1], [0.8, 2, 2, 2]] } },
        "curves": { "rightHandIk": [[0, 0], [0.4, 1, 0, 0], [0.8, 0]] },
        "events": [ { "time": 0.5, "function": "Fireball", "int": 2, "float": 1.5,
                      "string": "left", "object": "Whoosh" },
                    { "time": 0.1, "function": "Teleport" } ]
    })";
    Engine::LogCapture log;
    // The callback resolves object names found in events. Returning the address of the local asset
    // lets the test check identity at the end, not just an equal name.
    auto clip = Engine::AnimationJson::ParseClip(text, "uppercut.json", [&](std::string_view name) {
        return name == "Whoosh" ? &sound : nullptr;
    });
    ASSERT_TRUE(clip.has_value());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(clip->Name(), "Uppercut");
    EXPECT_FLOAT_EQ(clip->Length(), 0.8f);
    EXPECT_FALSE(clip->Loop());
    const Engine::TransformTrack* arm = clip->FindBoneTrack(HumanBodyBones::RightUpperArm);
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->rotationKeys.size(), 2U);
    // Compared by the angle between the rotations, because two quaternions can differ in sign or
    // rounding and still mean the same turn.
    EXPECT_LT(Engine::Rotation::Angle(arm->rotationKeys[1].value,
                                      Engine::Rotation::FromEuler(glm::vec3(0, 0, 90))),
              1e-2f);
    EXPECT_EQ(clip->FindBoneTrack(HumanBodyBones::Hips)->positionKeys[1].value,
              glm::vec3(0, 1.2f, 0.1f));
    ASSERT_NE(clip->FindPathTrack("Fx/Trail"), nullptr);
    EXPECT_EQ(clip->FindPathTrack("Fx/Trail")->scaleKeys.size(), 2U);
    ASSERT_NE(clip->FindCurve("rightHandIk"), nullptr);
    EXPECT_NEAR(clip->FindCurve("rightHandIk")->curve.Evaluate(0.4f), 1.0f, 1e-6f);
    ASSERT_EQ(clip->Events().size(), 2U);
    // The text lists the event at 0.5 first; the parsed clip holds events in time order, so the
    // one at 0.1 comes out ahead.
    EXPECT_EQ(clip->Events()[0].functionName, "Teleport");
    const Engine::AnimationEvent& shot = clip->Events()[1];
    EXPECT_EQ(shot.functionName, "Fireball");
    EXPECT_EQ(shot.intParameter, 2);
    EXPECT_FLOAT_EQ(shot.floatParameter, 1.5f);
    EXPECT_EQ(shot.stringParameter, "left");
    EXPECT_EQ(shot.objectReferenceParameter, &sound);
}

TEST(AnimationJsonClip, SkipsBadElementsAndKeepsTheRest) {
    const char* text = R"({
        "name": "Broken",
        "bones": {
            "Tail": { "rotation": [[0, 0, 0, 0]] },
            "Head": { "rotation": [[0, 0, 0], [0.5, 0, 45, 0]], "wobble": [] }
        },
        "events": [ { "time": 0.2 }, { "time": "soon", "function": "Step" } ]
    })";
    Engine::LogCapture log;
    auto clip = Engine::AnimationJson::ParseClip(text, "broken.json");
    ASSERT_TRUE(clip.has_value());
    // The order is part of the expectation: Head is reported before Tail although the text has
    // them the other way round, so warnings do not follow the order in which the bones are
    // written.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "AnimationJson: broken.json: bones.Head.rotation[0] is not 4 numbers",
                  "AnimationJson: broken.json: bones.Head.wobble is not rotation, quaternion, "
                  "position or scale",
                  "AnimationJson: broken.json: bones.Tail is not a bone",
                  "AnimationJson: broken.json: events[0] has no function",
                  "AnimationJson: broken.json: events[1].time is not a number",
              }));
    // Only the offending row is dropped. The three-number row goes, and the valid one at 0.5
    // stays.
    EXPECT_EQ(clip->FindBoneTrack(HumanBodyBones::Head)->rotationKeys.size(), 1U);
    // The two bad events are treated differently: one without a function is discarded, while one
    // with an unreadable time is kept at time 0.
    ASSERT_EQ(clip->Events().size(), 1U);
    EXPECT_EQ(clip->Events()[0].time, 0.0f);
}

TEST(AnimationJsonClip, RejectsTextThatIsNotAnObject) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ \"name\": ", "AnimationJson: x.json: not valid JSON"},
        {"[1, 2]", "AnimationJson: x.json: not a JSON object"},
        {"", "AnimationJson: x.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps one case's error out of the next. The controller
        // parser runs after the messages were compared, so only its rejection is checked.
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::AnimationJson::ParseClip(c.text, "x.json").has_value());
        EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(Engine::AnimationJson::ParseController(c.text, "x.json").has_value());
    }
}

TEST(AnimationJsonController, ReadsParametersLayersStatesAndTransitions) {
    // Declared before the controller so that they outlive it; its states point at these clips and
    // do not copy them.
    AnimationClip idle("Idle", 1.0f, true);
    AnimationClip punch("Punch", 0.5f, false);
    const char* text = R"({
        "name": "Fighter",
        "parameters": [ { "name": "Punch", "type": "Trigger" },
                        { "name": "Speed", "type": "Float", "default": 0.5 },
                        { "name": "Combo", "type": "Int", "default": 3 },
                        { "name": "Guard", "type": "Bool", "default": true },
                        { "name": "Odd", "type": "Vector" } ],
        "layers": [ {
            "name": "Base", "defaultState": "Idle",
            "states": [
                { "name": "Idle", "clip": "Idle", "loop": false,
                  "transitions": [ { "to": "Punch", "duration": 0,
                                     "conditions": [ { "mode": "If", "parameter": "Punch" } ] } ] },
                { "name": "Punch", "clip": "Punch", "speed": 2,
                  "transitions": [ { "to": "Idle", "exitTime": 0.9, "duration": 0.2 } ] },
                { "name": "Pose", "clip": "Missing" }
            ],
            "anyState": [ { "to": "Idle", "canTransitionToSelf": false,
                            "conditions": [ { "mode": "Greater", "parameter": "Speed",
                                              "threshold": 2 } ] } ]
        }, { "name": "Arms", "weight": 0.25, "ikPass": false, "states": [] } ]
    })";
    Engine::LogCapture log;
    auto controller = Engine::AnimationJson::ParseController(
        text, "fighter.json", [&](std::string_view name) -> const AnimationClip* {
            return name == "Idle" ? &idle : name == "Punch" ? &punch : nullptr;
        });
    ASSERT_TRUE(controller.has_value());
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "AnimationJson: fighter.json: parameters[4].type 'Vector' is not Float, Int, "
                  "Bool or Trigger",
                  "AnimationJson: fighter.json: layers[0].states[2].clip 'Missing' is not a "
                  "known clip"}));
    EXPECT_EQ(controller->Name(), "Fighter");
    // Four of the five survive: "Odd" has an unknown type and is left out with a warning.
    ASSERT_EQ(controller->Parameters().size(), 4U);
    EXPECT_FLOAT_EQ(controller->FindParameter("Speed")->defaultFloat, 0.5f);
    EXPECT_EQ(controller->FindParameter("Combo")->defaultInt, 3);
    EXPECT_TRUE(controller->FindParameter("Guard")->defaultBool);
    EXPECT_EQ(controller->FindParameter("Punch")->type,
              Engine::AnimatorControllerParameterType::Trigger);
    ASSERT_EQ(controller->Layers().size(), 2U);
    const Engine::AnimatorControllerLayer& base = controller->Layers()[0];
    EXPECT_EQ(base.defaultState, "Idle");
    ASSERT_EQ(base.states.size(), 3U);
    EXPECT_EQ(base.FindState("Idle")->clip, &idle);
    // A state can override its clip's looping: "Idle" loops as a clip, yet its state says false.
    EXPECT_EQ(base.FindState("Idle")->loop, std::optional<bool>(false));
    EXPECT_EQ(base.FindState("Punch")->speed, 2.0f);
    // An unknown clip costs the state its clip only. The state itself stays, so transitions naming
    // it still have a target.
    EXPECT_EQ(base.FindState("Pose")->clip, nullptr);
    const Engine::AnimatorStateTransition& toPunch = base.states[0].transitions.at(0);
    EXPECT_EQ(toPunch.destination, "Punch");
    EXPECT_EQ(toPunch.duration, 0.0f);
    // The exit time is switched on by the presence of "exitTime" in the text: this transition has
    // none and relies on its condition, while the one back to "Idle" gives 0.9.
    EXPECT_FALSE(toPunch.hasExitTime);
    ASSERT_EQ(toPunch.conditions.size(), 1U);
    EXPECT_EQ(toPunch.conditions[0].parameter, "Punch");
    const Engine::AnimatorStateTransition& back = base.states[1].transitions.at(0);
    EXPECT_TRUE(back.hasExitTime);
    EXPECT_FLOAT_EQ(back.exitTime, 0.9f);
    ASSERT_EQ(base.anyStateTransitions.size(), 1U);
    EXPECT_FALSE(base.anyStateTransitions[0].canTransitionToSelf);
    EXPECT_EQ(base.anyStateTransitions[0].conditions[0].mode,
              Engine::AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(controller->Layers()[1].defaultWeight, 0.25f);
    EXPECT_FALSE(controller->Layers()[1].ikPass);
}

}  // namespace
