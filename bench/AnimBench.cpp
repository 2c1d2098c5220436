/*
 * Measures what two animated fighters with inverse kinematics cost, once as whole engine frames
 * and once as animator evaluation alone. Both benchmarks build the same Scene, run ten frames to
 * settle it, then time the loop and report the average allocations per frame. Inside the Scene the
 * attack clip's curve drives a weight in Aim, which passes it to its Animator whenever
 * OnAnimatorIK is called.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/support/BenchLoop.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"

namespace {

using Engine::AnimatorConditionMode;
using Engine::AvatarIKGoal;
using Engine::HumanBodyBones;

// A fighter's loop: every 30 frames an attack whose curve raises the right hand's IK weight, the
// left foot held on a target, hands and feet aimed at the opponent from OnAnimatorIK.
class Aim : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> opponent;
    // Written by the curve binding set up in Scene and read in OnAnimatorIK, so the hand follows
    // its target only as far as the curve says.
    float rightHandIk = 0.0f;
    int hits = 0;

protected:
    void Update() override {
        // Both fighters count from the same frame, so they attack together, at frames 30, 60 and
        // so on.
        if (++frame_ % 30 == 0) {
            Owner().GetComponent<Engine::Animator>()->SetTrigger("Attack");
        }
    }
    void OnAnimatorIK(int) override {
        Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
        Engine::SceneObject* other = opponent.Get();
        if (other == nullptr) {
            return;
        }
        const glm::vec3 head = other->GetTransform().Position() + glm::vec3(0, 1.6f, 0);
        animator->SetIKPosition(AvatarIKGoal::RightHand, head);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, rightHandIk);
        animator->SetIKPosition(AvatarIKGoal::LeftFoot, head - glm::vec3(0, 0.1f, 0));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.5f);
        animator->SetIKPosition(AvatarIKGoal::LeftHand,
                                GetTransform().Position() + glm::vec3(-0.3f, 1.3f, 0.3f));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    }

private:
    int frame_ = 0;
};

// The states and animators are given the addresses of these clips and this controller, so a Scene
// must stay in place while frames run.
struct Scene {
    Engine::AnimationClip idle{"Idle", 1.0f, true};
    Engine::AnimationClip attack{"Attack", 0.5f, false};
    Engine::AnimatorController controller{"Fighter"};
    std::array<Engine::Animator*, 2> animators{};

    Scene() {
        for (HumanBodyBones bone : Engine::HumanBones::All()) {
            for (int k = 0; k <= 4; ++k) {
                // Five keys a quarter of a second apart span the idle clip's 1 s; the attack uses
                // half of each time and so fills its 0.5 s. The odd keys swing and the even ones
                // return, so the first and last poses match and the loop closes without a jump.
                const float t = 0.25f * static_cast<float>(k);
                idle.AddBoneEulerKey(bone, t, glm::vec3(5.0f * static_cast<float>(k % 2), 3, 0));
                attack.AddBoneEulerKey(bone, 0.5f * t,
                                       glm::vec3(-20.0f * static_cast<float>(k % 2), 0, 8));
            }
        }
        idle.AddHipsPositionKey(0.0f, glm::vec3(0, 1.0f, 0));
        idle.AddHipsPositionKey(0.5f, glm::vec3(0, 0.97f, 0));
        idle.AddHipsPositionKey(1.0f, glm::vec3(0, 1.0f, 0));
        attack.SetCurve("rightHandIk", Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f));
        attack.AddEvent(Engine::AnimationEvent(0.2f, "Hit"));

        controller.AddTrigger("Attack");
        auto& base = controller.BaseLayer();
        base.AddState("Idle", &idle)
            .AddTransition("Attack")
            .AddCondition(AnimatorConditionMode::If, "Attack");
        // This transition gets no condition: the exit time alone leads back to Idle, where the
        // next trigger can start another attack.
        auto& back = base.AddState("Attack", &attack).AddTransition("Idle");
        back.hasExitTime = true;
        back.exitTime = 0.9f;

        Engine::SceneObject* fighters[2] = {&Engine::SceneObject::Create("Player"),
                                            &Engine::SceneObject::Create("Opponent")};
        fighters[1]->GetTransform().Position(glm::vec3(0, 0, 1.2f));
        for (int i = 0; i < 2; ++i) {
            Engine::SceneObject& root = *fighters[i];
            Engine::Skeleton::Build(root);
            Engine::Animator& animator = root.AddComponent<Engine::Animator>();
            Aim& aim = root.AddComponent<Aim>();
            // Index 1 - i pairs each fighter with the other: 0 aims at 1, and 1 at 0.
            aim.opponent = fighters[1 - i];
            animator.Controller(&controller);
            // The lambdas hold `aim` by reference, so the component has to live as long as its
            // animator can call them.
            animator.BindCurve(
                "rightHandIk", [&aim](float v) { aim.rightHandIk = v; }, &aim);
            animator.AddEventHandler(
                "Hit", [&aim](const Engine::AnimationEvent&) { ++aim.hits; }, &aim);
            animators[static_cast<size_t>(i)] = &animator;
        }
    }
};

// One whole frame of the engine with two animated, IK-driven 16-bone fighters.
void BM_TwoAnimatorsWithIKFrame(benchmark::State& state) {
    // Declared before the Scene, so the engine exists when the Scene's constructor creates objects
    // and is destroyed after it.
    Engine::Application app;
    Scene scene;
    // First-time work happens in these frames, before both the timing and the allocation count
    // begin.
    app.RunFrames(10);
    const size_t before = Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        app.Frame();
        ++frames;
    }
    // An average over the whole loop, so rare allocations show as a fraction: 3 in 300 frames give
    // 0.01.
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TwoAnimatorsWithIKFrame);

// The animation work alone: both animators evaluated for one 1/60 s frame.
void BM_TwoAnimatorsWithIKEvaluate(benchmark::State& state) {
    Engine::Application app;
    Scene scene;
    app.RunFrames(10);
    const size_t before = Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        // No engine frame runs in this loop, so Aim::Update never gets to its thirtieth frame and
        // no attack is triggered: the figure is for the Idle state. One counted frame is two
        // Evaluate calls.
        for (Engine::Animator* animator : scene.animators) {
            animator->Evaluate(1.0f / 60.0f);
        }
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TwoAnimatorsWithIKEvaluate);

}  // namespace
