/*
 * Lets two characters play, cross-fade, fire events and solve IK for 600 frames and expects the
 * allocation counter to stand still. One controller is shared by both fighters, while the Brawler
 * on each of them sets the triggers and the IK goals. The punch clip's curve flows through
 * BindCurve into reach, which then weights the right hand's goal in OnAnimatorIK. The counter is
 * read after a warm-up, so what is allocated during set-up and the first rounds does not count.
 */
#include <gtest/gtest.h>

#include "tests/support/allocation/AllocationCounter.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using AnimTesting::AnimTest;
using AnimTesting::Character;
using Engine::AnimatorConditionMode;
using Engine::AvatarIKGoal;
using Engine::HumanBodyBones;

// Fights in place: a punch every 20 frames and hands and feet held on targets by IK.
class Brawler : public Engine::Component {
public:
    float reach = 0.0f;
    int steps = 0;

protected:
    void Update() override {
        // The counter is raised before the test, so the first trigger comes on frame 20. Frames
        // 20, 60 and 100 set "Hurt"; frames 40, 80 and 120 set "Punch".
        if (++frame_ % 20 == 0) {
            Owner().GetComponent<Engine::Animator>()->SetTrigger(frame_ % 40 == 0 ? "Punch"
                                                                                  : "Hurt");
        }
    }
    void OnAnimatorIK(int) override {
        Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
        const glm::vec3 base = GetTransform().Position();
        animator->SetIKPosition(AvatarIKGoal::RightHand, base + glm::vec3(0.3f, 1.4f, 0.5f));
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, reach);
        animator->SetIKPosition(AvatarIKGoal::LeftFoot, base + glm::vec3(-0.1f, 0.1f, 0.2f));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
    }

private:
    int frame_ = 0;
};

TEST_F(AnimTest, PlayingAnimatorsDoNotAllocate) {
    Engine::AnimationClip& idle = NewClip("Idle", 1.0f, true);
    Engine::AnimationClip& punch = NewClip("Punch", 0.4f, false);
    for (HumanBodyBones bone : Engine::HumanBones::All()) {
        idle.AddBoneEulerKey(bone, 0.0f, glm::vec3(0));
        idle.AddBoneEulerKey(bone, 0.5f, glm::vec3(10, 5, 0));
        idle.AddBoneEulerKey(bone, 1.0f, glm::vec3(0));
        punch.AddBoneEulerKey(bone, 0.0f, glm::vec3(0));
        punch.AddBoneEulerKey(bone, 0.4f, glm::vec3(-20, 0, 10));
    }
    idle.AddHipsPositionKey(0.0f, glm::vec3(0, 1, 0));
    idle.AddHipsPositionKey(0.5f, glm::vec3(0, 0.95f, 0));
    idle.AddEvent(Engine::AnimationEvent{0.5f, "Step"});
    // Rises from 0 to 1 over the 0.4 s punch, so at 0.2 s, when "Hit" fires, the hand's IK weight
    // is 0.5.
    punch.SetCurve("reach", Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f));
    punch.AddEvent(Engine::AnimationEvent{0.2f, "Hit"});

    Engine::AnimatorController& controller = NewController("Brawl");
    controller.AddTrigger("Punch");
    controller.AddTrigger("Hurt");
    auto& base = controller.BaseLayer();
    base.AddState("Idle", &idle)
        .AddTransition("Punch")
        .AddCondition(AnimatorConditionMode::If, "Punch");
    auto& back = base.AddState("Punch", &punch).AddTransition("Idle");
    back.hasExitTime = true;
    back.exitTime = 0.9f;
    back.duration = 0.15f;
    base.AddAnyStateTransition("Idle").AddCondition(AnimatorConditionMode::If, "Hurt").duration =
        0.1f;

    Character fighters[2] = {MakeCharacter("A"), MakeCharacter("B")};
    for (Character& c : fighters) {
        Brawler& brawler = c.root->AddComponent<Brawler>();
        c.animator->Controller(&controller);
        c.animator->BindCurve(
            "reach", [&brawler](float v) { brawler.reach = v; }, &brawler);
        c.animator->AddEventHandler(
            "Step", [&brawler](const auto&) { ++brawler.steps; }, &brawler);
        c.animator->AddEventHandler(
            "Hit", [&brawler](const auto&) { ++brawler.steps; }, &brawler);
    }
    // Three full rounds of the 40-frame trigger pattern, so both kinds of transition have been
    // asked for before the first count is taken.
    Frames(120);
    const size_t before = Testing::AllocationCount();
    Frames(600);
    EXPECT_EQ(Testing::AllocationCount() - before, 0U);
    // Shows that events did fire; without this check an animator that played nothing would pass
    // the zero count too.
    EXPECT_GT(fighters[0].root->GetComponent<Brawler>()->steps, 10);
}

}  // namespace
