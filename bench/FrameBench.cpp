#include <benchmark/benchmark.h>

#include "bench/support/BenchLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

namespace {

// A typical small behaviour: reads the clock and moves its object every frame and step.
class Drifter : public Engine::Component {
protected:
    void FixedUpdate() override { velocity_ += 0.001f; }
    void Update() override {
        GetTransform().LocalPosition(GetTransform().LocalPosition() +
                                     glm::vec3(velocity_ * Engine::Time::DeltaTime(), 0, 0));
    }

private:
    float velocity_ = 0.0f;
};

class Pulser : public Engine::Component {
public:
    int pulses = 0;
    Engine::Routine Pulse() {
        for (;;) {
            co_await Engine::NextFrame{};
            ++pulses;
            co_await Engine::WaitForSeconds{0.05f};
        }
    }
};

// One frame of 1,000 live components (each with a FixedUpdate and an Update), at 60 frames a
// second with the 0.02 s physics step.
void BM_FrameWith1000Components(benchmark::State& state) {
    Engine::Application app;
    for (int i = 0; i < 1000; ++i) {
        Engine::SceneObject::Create("drifter").AddComponent<Drifter>();
    }
    app.RunFrames(10);
    Bench::RunCountingAllocations(state, [&] { app.Frame(); });
}
BENCHMARK(BM_FrameWith1000Components);

// One frame with 1,000 routines alternating between a frame wait and a timed wait.
void BM_FrameWith1000Routines(benchmark::State& state) {
    Engine::Application app;
    auto& pulser = Engine::SceneObject::Create("pulser").AddComponent<Pulser>();
    for (int i = 0; i < 1000; ++i) {
        pulser.StartRoutine(pulser.Pulse());
    }
    app.RunFrames(10);
    Bench::RunCountingAllocations(state, [&] { app.Frame(); });
    benchmark::DoNotOptimize(pulser.pulses);
}
BENCHMARK(BM_FrameWith1000Routines);

}  // namespace
