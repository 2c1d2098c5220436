#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tweens;

// A mix like a busy menu screen: moves, scales, rotations and plain values, all running for
// good so that every frame of the measurement updates all of them.
void StartMixedTweens(int count, std::vector<float>& values) {
    values.assign(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        Engine::Transform& t = Engine::SceneObject::Create("tweened").GetTransform();
        const float duration = 0.5f + 0.001f * static_cast<float>(i);
        switch (i % 4) {
            case 0:
                Tweens::DOMove(t, {1.0f, 2.0f, 3.0f}, duration).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::DOScale(t, 1.5f, duration)
                    .SetEase(Ease::OutBack)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::DOLocalRotate(t, {0.0f, 0.0f, 90.0f}, duration)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            default: {
                float* value = &values[static_cast<size_t>(i)];
                // The update callback captures more than fits inline, so it lives on the heap:
                // running it must still not allocate.
                Tweens::Float(0.0f, 1.0f, duration, [value](float v) { *value = v; })
                    .SetUpdate(true)
                    .SetLoops(-1, LoopType::Incremental)
                    .OnUpdate(
                        [value, &values, i] { *value += values[static_cast<size_t>(i)] * 0.0f; });
                break;
            }
        }
    }
}

// The tween stage of one frame with 1,000 running tweens.
void BM_TweenStageWith1000Tweens(benchmark::State& state) {
    Engine::Application app;
    std::vector<float> values;
    StartMixedTweens(1000, values);
    app.RunFrames(10);
    Engine::TweenManager& manager = app.GetSystem<Engine::TweenManager>();
    Bench::RunCountingAllocations(state, [&] { manager.Update(1.0f / 60.0f, 1.0f / 60.0f); });
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenStageWith1000Tweens);

// 100 endless sequences of ten parts each (1,000 tweens), as menu attention loops are built.
void BM_TweenStageWith100Sequences(benchmark::State& state) {
    Engine::Application app;
    for (int i = 0; i < 100; ++i) {
        Engine::Transform& t = Engine::SceneObject::Create("badge").GetTransform();
        Engine::Sequence sequence = Tweens::Sequence();
        for (int part = 0; part < 5; ++part) {
            sequence.Append(Tweens::DOScale(t, part % 2 == 0 ? 1.2f : 1.0f, 0.1f));
            sequence.Join(
                Tweens::DOLocalRotate(t, {0.0f, 0.0f, part % 2 == 0 ? 10.0f : 0.0f}, 0.1f));
        }
        sequence.AppendInterval(0.3f).SetLoops(-1);
    }
    app.RunFrames(10);
    Engine::TweenManager& manager = app.GetSystem<Engine::TweenManager>();
    Bench::RunCountingAllocations(state, [&] { manager.Update(1.0f / 60.0f, 1.0f / 60.0f); });
}
BENCHMARK(BM_TweenStageWith100Sequences);

// A whole engine frame with the 1,000 tweens, for the share of the tween stage in it.
void BM_FrameWith1000Tweens(benchmark::State& state) {
    Engine::Application app;
    std::vector<float> values;
    StartMixedTweens(1000, values);
    app.RunFrames(10);
    Bench::RunCountingAllocations(state, [&] { app.Frame(); });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FrameWith1000Tweens);

// Creating a tween in a warm pool and letting it finish: the cost of a short fire-and-forget
// tween (the captures of its setter fit in the function's inline storage).
void BM_ShortTweenLifecycle(benchmark::State& state) {
    Engine::Application app;
    Engine::Transform& t = Engine::SceneObject::Create("target").GetTransform();
    Engine::TweenManager& manager = app.GetSystem<Engine::TweenManager>();
    for (auto _ : state) {
        Tweens::DOMoveX(t, 1.0f, 0.0f);
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.counters["pool"] = static_cast<double>(manager.PoolSize());
}
BENCHMARK(BM_ShortTweenLifecycle);

}  // namespace
