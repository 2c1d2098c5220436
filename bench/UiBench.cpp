#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchLoop.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace {

using Engine::UiFactory;

// A busy screen of 2,040 UI objects: 40 panels in a grid, each a sliced panel image with a
// column of 10 rows; a row holds an icon, a label and a button with its own label.
struct BusyCanvas {
    Engine::Canvas* canvas = nullptr;
    std::vector<Engine::RectTransform*> rows;
    size_t objects = 0;

    BusyCanvas() {
        canvas = &UiFactory::CreateCanvas("Bench Canvas");
        Engine::RectTransform& grid = UiFactory::CreateRect("Grid", canvas->GetTransform());
        UiFactory::Stretch(grid);
        auto& layout = grid.Owner().AddComponent<Engine::GridLayoutGroup>();
        layout.CellSize({230.0f, 200.0f});
        layout.Spacing({4.0f, 4.0f});
        layout.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        layout.ConstraintCount(4);
        objects = 2;
        for (int p = 0; p < 40; ++p) {
            Engine::Image& panel =
                UiFactory::CreateImage("Panel " + std::to_string(p), grid.GetTransform());
            panel.SpriteName("panel");
            panel.ImageType(Engine::Image::Type::Sliced);
            auto& column = panel.Owner().AddComponent<Engine::VerticalLayoutGroup>();
            column.Padding({6, 6, 6, 6});
            column.Spacing(2.0f);
            column.ChildControlHeight(true);
            column.ChildControlWidth(true);
            ++objects;
            for (int r = 0; r < 10; ++r) {
                Engine::RectTransform& row =
                    UiFactory::CreateRect("Row " + std::to_string(r), panel.GetTransform());
                rows.push_back(&row);
                Engine::Image& icon = UiFactory::CreateImage("Icon", row.GetTransform());
                icon.SpriteName("icon_coin");
                UiFactory::Place(*icon.GetRectTransform(), {0, 0, 16, 16});
                Engine::Text& label = UiFactory::CreateText("Label", row.GetTransform(),
                                                            "Item " + std::to_string(r), 12);
                UiFactory::Place(*label.GetRectTransform(), {20, 0, 120, 16});
                label.RaycastTarget(false);
                Engine::Button& button = UiFactory::CreateButton("Buy", row.GetTransform(), "99");
                UiFactory::Place(*button.GetRectTransform(), {150, 0, 60, 16});
                objects += 5;
            }
        }
        Engine::UiSystem::Get().UpdateCanvases();
    }
};

// Full layout of the canvas (a new screen size relays out everything, the layout groups
// included) and its draw list.
void BM_UiCanvas2000LayoutAndDrawList(benchmark::State& state) {
    Engine::Application app;
    BusyCanvas ui;
    Engine::UiSystem& system = Engine::UiSystem::Get();
    bool wide = false;
    size_t items = 0;
    for (auto _ : state) {
        wide = !wide;
        system.SetScreenSize(wide ? glm::vec2(1080.0f, 2340.0f) : glm::vec2(946.0f, 2048.0f));
        system.UpdateCanvases();
        items = ui.canvas->DrawList().size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["objects"] = static_cast<double>(ui.objects);
    state.counters["draw items"] = static_cast<double>(items);
}
BENCHMARK(BM_UiCanvas2000LayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// Only the draw list of the laid-out canvas, as the renderer asks for it every frame.
void BM_UiCanvas2000DrawList(benchmark::State& state) {
    Engine::Application app;
    BusyCanvas ui;
    ui.canvas->DrawList();
    Bench::RunCountingAllocations(state,
                                  [&] { benchmark::DoNotOptimize(ui.canvas->DrawList().data()); });
}
BENCHMARK(BM_UiCanvas2000DrawList)->Unit(benchmark::kMicrosecond);

// One row of one panel changes size: only that panel's column is arranged again and only the
// rectangles beneath it are laid out.
void BM_UiRelayoutChangedSubtree(benchmark::State& state) {
    Engine::Application app;
    BusyCanvas ui;
    Engine::UiSystem& system = Engine::UiSystem::Get();
    Engine::RectTransform& row = *ui.rows[137];
    auto& element = row.Owner().AddComponent<Engine::LayoutElement>();
    bool tall = false;
    system.UpdateCanvases();
    Bench::RunCountingAllocations(state, [&] {
        tall = !tall;
        element.PreferredHeight(tall ? 24.0f : 12.0f);
        system.UpdateCanvases();
    });
    benchmark::DoNotOptimize(row.Rect());
}
BENCHMARK(BM_UiRelayoutChangedSubtree)->Unit(benchmark::kMicrosecond);

// One pointer hit test on the laid-out canvas, at points spread over the screen (panels near
// the top-left are drawn first, so they are the last ones the reverse scan reaches).
void BM_UiHitTest(benchmark::State& state) {
    Engine::Application app;
    BusyCanvas ui;
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    std::vector<glm::vec2> points;
    for (int i = 0; i < 16; ++i) {
        points.push_back(
            {40.0f + 55.0f * static_cast<float>(i), 2040.0f - 127.0f * static_cast<float>(i)});
    }
    size_t next = 0;
    size_t hits = 0;
    Bench::RunCountingAllocations(state, [&] {
        const Engine::UiRaycastResult hit = events.HitTest(points[next]);
        hits += hit.IsHit() ? 1u : 0u;
        next = (next + 1) % points.size();
    });
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_UiHitTest);

// The worst case: a point over the very first graphic drawn, under everything else's scan.
void BM_UiHitTestDeepest(benchmark::State& state) {
    Engine::Application app;
    BusyCanvas ui;
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    const Engine::Rect first = ui.canvas->GetTransform()
                                   .Find("Grid/Panel 0")
                                   ->Owner()
                                   .GetComponent<Engine::RectTransform>()
                                   ->ScreenRect();
    const glm::vec2 point{first.x + first.width - 2.0f, first.y + 2.0f};
    Bench::RunCountingAllocations(state, [&] { benchmark::DoNotOptimize(events.HitTest(point)); });
}
BENCHMARK(BM_UiHitTestDeepest);

// Whole engine frames with the canvas on screen and a finger dragging a scroll view: pointer
// events, hover, the scroll view's inertia, the canvas update and the draw list.
void BM_UiFrameWithDrag(benchmark::State& state) {
    Engine::Application app;
    BusyCanvas ui;
    Engine::Image& view = UiFactory::CreateImage("Scroll", ui.canvas->GetTransform());
    UiFactory::Place(*view.GetRectTransform(), {0, 0, 400, 400});
    auto& scroll = view.Owner().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& content = UiFactory::CreateRect("Content", view.GetTransform());
    content.SizeDelta({400.0f, 4000.0f});
    scroll.Content(&content);
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    events.Feed().Down(0, {200.0f, 200.0f});
    app.RunFrames(10);
    // The first draw list lays every text out; the frames measured reuse that.
    ui.canvas->DrawList();
    app.RunFrames(2);
    int frame = 0;
    Bench::RunCountingAllocations(state, [&] {
        ++frame;
        events.Feed().Move(0, {200.0f, 200.0f + static_cast<float>(frame % 100)});
        app.Frame();
        benchmark::DoNotOptimize(ui.canvas->DrawList().data());
    });
}
BENCHMARK(BM_UiFrameWithDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
