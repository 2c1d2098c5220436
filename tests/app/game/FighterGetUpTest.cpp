#include <gtest/gtest.h>

#include "app/GameBot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "game/Game/FightEvents.h"
#include "game/Game/Fighter.h"
#include "tests/app/game/GameAppTest.h"

namespace {

using AppTesting::GameAppTest;

// The boss of the second world knocks the bot's fighter down more than once (seed 9); each
// knock-down ends with the get-up animation, and the body rises with it from where it lay.
TEST_F(GameAppTest, AKnockedDownFighterGetsUpOverItsGetUpAnimation) {
    Engine::Random::InitState(9);
    Begin(19);
    bot = std::make_unique<App::GameBot>(9);
    Engine::Ref<Game::Fighter> downed;
    const auto token =
        Game::FightEvents::KnockedDown().AddListener([&downed](const Game::Fighter& fighter) {
            if (downed.Get() == nullptr) {
                downed = const_cast<Game::Fighter*>(&fighter);
            }
        });
    ASSERT_TRUE(StepUntil([&] { return downed.Get() != nullptr; }, 120.0));
    Game::Fighter& fighter = *downed.Get();
    Engine::RagdollController& ragdoll = *fighter.ragdoll.Get();
    ASSERT_TRUE(StepUntil([&] { return ragdoll.State() == Engine::RagdollState::Alive; }, 2.0));
    Game::FightEvents::KnockedDown().RemoveListener(token);
    ASSERT_GT(fighter.hp, 0.0f);
    const float lying = ragdoll.Hips()->Position().y;
    ASSERT_LT(lying, 0.5f) << "the fighter lay on the ground";
    EXPECT_LT(ragdoll.PoseBlendWeight(), 0.2f);
    // The get-up animation starts (an attack may follow it at once: the attack lock of a
    // knock-down is shorter than the time on the ground).
    Step();
    const Engine::Animator* animator = fighter.Owner().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName(Game::Fighter::GetUpState) ||
                animator->GetNextStateInfo(0).IsName(Game::Fighter::GetUpState));
    // A quarter of a second later the body is still on its way up.
    StepUntil([] { return false; }, 0.25);
    EXPECT_GT(ragdoll.PoseBlendWeight(), 0.0f);
    EXPECT_LT(ragdoll.PoseBlendWeight(), 1.0f);
    EXPECT_LT(ragdoll.Hips()->Position().y, 0.75f);
    // Standing once the animation is over, unless struck down again meanwhile.
    StepUntil([] { return false; }, 0.8);
    if (ragdoll.State() == Engine::RagdollState::Alive) {
        EXPECT_FLOAT_EQ(ragdoll.PoseBlendWeight(), 1.0f);
        EXPECT_GT(ragdoll.Hips()->Position().y, 0.8f);
    }
}

}  // namespace
