/*
 * Drives the UI event system with synthetic pointers and checks which object is hit and which
 * events reach it, in what order. Tests build images, buttons and canvases at fixed screen areas,
 * then act through immediate calls (Tap, PointerDown, PointerMove, PointerUp) or through the
 * queued Feed, which takes effect when a frame runs. Hits are checked by the name of the object
 * found, and event order by a string log that recorder components share with the fixture. That
 * single log lets a test compare events from several objects, and from press and drag handlers, as
 * one sequence. Expected sequences are written out in full, so an extra event fails a test just as
 * a lost one does.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Rect;

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder final : public Engine::Component,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerExitHandler,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
public:
    // The log is borrowed, not copied, so several recorders can append to one vector and their
    // relative order is kept.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(Engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Write("exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Write("click"); }

private:
    // The prefix comes from Name() when the event arrives, so an entry such as "A:down" tells
    // which object handled the event, which need not be the object under the pointer.
    void Write(const char* what) { log_->push_back(Name() + ":" + what); }
    // Not owned; the vector has to be alive whenever an event arrives.
    std::vector<std::string>* log_;
};

// Logs the drag events of its object. It can sit beside a Recorder on the same object and write to
// the same log, which shows how drag events interleave with down, up and exit.
class DragRecorder final : public Engine::Component,
                           public Engine::IBeginDragHandler,
                           public Engine::IDragHandler,
                           public Engine::IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnBeginDrag(Engine::PointerEventData&) override { log_->push_back(Name() + ":begin"); }
    void OnDrag(Engine::PointerEventData& e) override {
        // Only the horizontal delta is logged, cut to a whole number towards zero, so tests should
        // drag along x by whole pixels.
        log_->push_back(Name() + ":drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(Engine::PointerEventData&) override { log_->push_back(Name() + ":end"); }

private:
    std::vector<std::string>* log_;
};

class EventSystemTest : public UiTesting::UiTest {
protected:
    // The base fixture is constructed before this initializer runs, so the UI is already set up
    // when the canvas is created. A reference member also has to be bound here and cannot be
    // assigned later.
    EventSystemTest() : canvas(Engine::UiFactory::CreateCanvas("Canvas")) {}

    // Places an image and puts a Recorder for the shared log on the same object. The image is
    // returned so that a test can parent others to it or add further components.
    Engine::Image& Recorded(const std::string& name, Engine::Transform& parent, const Rect& area) {
        Engine::Image& image = PlacedImage(name, parent, area);
        image.Owner().AddComponent<Recorder>(&log);
        return image;
    }

    Engine::Canvas& canvas;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, HigherSortOrderCanvasIsHitFirst) {
    // Low covers 0 to 200 and High covers 100 to 300 on both axes, so (150, 150) lies in both,
    // (50, 50) only in Low and (250, 250) only in High.
    PlacedImage("Low", canvas.GetTransform(), {0, 0, 200, 200});
    Engine::Canvas& top = Engine::UiFactory::CreateCanvas("Top", 5);
    PlacedImage("High", top.GetTransform(), {100, 100, 200, 200});
    EXPECT_EQ(HitName({150, 150}), "High");
    EXPECT_EQ(HitName({50, 50}), "Low");
    // A negative order puts the canvas beneath the fixture's one, so the same point now finds Low
    // without any change to the images.
    top.SortingOrder(-1);
    EXPECT_EQ(HitName({150, 150}), "Low");
    // A canvas without a raycaster is drawn but never hit.
    top.Owner().GetComponent<Engine::GraphicRaycaster>()->Enabled(false);
    EXPECT_EQ(HitName({250, 250}), "");
}

TEST_F(EventSystemTest, OverlayCanvasesAreAboveCameraCanvases) {
    // The order of 100 would win between canvases of the same mode; here the render mode is
    // compared first, so the overlay canvas still comes out on top.
    Engine::Canvas& world = Engine::UiFactory::CreateCanvas("World", 100);
    world.RenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
    PlacedImage("Behind", world.GetTransform(), {0, 0, 200, 200});
    PlacedImage("Front", canvas.GetTransform(), {0, 0, 100, 100});
    EXPECT_EQ(HitName({50, 50}), "Front");
    EXPECT_EQ(HitName({150, 150}), "Behind");
    const std::vector<Engine::Canvas*>& order = Ui().CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // Draw order runs from back to front, so the camera canvas, hit last, is the first entry.
    EXPECT_EQ(order.front(), &world);
}

TEST_F(EventSystemTest, BotTapsAButtonAtItsScreenPositionOnAScaledScreen) {
    Ui().SetScreenSize({1080.0f, 2340.0f});
    int clicks = 0;
    Engine::Button& button = Engine::UiFactory::CreateButton("Play", canvas.GetTransform(), "Play");
    Engine::RectTransform& rect = *button.GetRectTransform();
    // Both anchors sit at half the parent's width on the bottom edge, so the button stays centred
    // horizontally whatever the screen width: 1080 / 2 = 540.
    rect.AnchorMin({0.5f, 0.0f});
    rect.AnchorMax({0.5f, 0.0f});
    rect.AnchoredPosition({0.0f, 300.0f});
    rect.SizeDelta({400.0f, 150.0f});
    button.OnClick().AddListener([&] { ++clicks; });
    Frames(1);
    const Engine::Rect screen = rect.ScreenRect();
    // SizeDelta is in canvas units while ScreenRect is in screen pixels, so the expected width
    // needs the scale factor.
    EXPECT_NEAR(screen.width, 400.0f * canvas.ScaleFactor(), 0.01f);
    EXPECT_NEAR(screen.Center().x, 540.0f, 0.01f);
    EXPECT_EQ(Events().Tap(screen.Center()).object->Name(), "Play");
    EXPECT_EQ(clicks, 1);
    // Just outside its edge, nothing.
    EXPECT_FALSE(Events().Tap({screen.x - 1.0f, screen.Center().y}).IsHit());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, LaterSiblingsAndChildrenAreOnTop) {
    Engine::Image& first = PlacedImage("First", canvas.GetTransform(), {0, 0, 200, 200});
    Engine::Image& second = PlacedImage("Second", canvas.GetTransform(), {100, 0, 200, 200});
    // Draw order is depth first: First, then Child, then Second. A child therefore beats its
    // parent, while a later sibling of the parent beats both where they overlap, as at (150, 50).
    PlacedImage("Child", first.GetTransform(), {10, 10, 20, 20});
    EXPECT_EQ(HitName({150, 50}), "Second");
    EXPECT_EQ(HitName({50, 50}), "First");
    EXPECT_EQ(HitName({15, 15}), "Child");
    // Reordering siblings changes the answer once the hierarchy is looked at again.
    second.GetTransform().SetAsFirstSibling();
    Engine::UiSystem::MarkHierarchyChanged();
    EXPECT_EQ(HitName({150, 50}), "First");
    first.GetTransform().SetAsFirstSibling();
    // This time the second reorder is picked up by running a frame, instead of by marking the
    // hierarchy as changed.
    Frames(1);
    EXPECT_EQ(HitName({150, 50}), "Second");
}

TEST_F(EventSystemTest, WhatPassesTheRayThroughAndWhatStopsIt) {
    Engine::Image& bottom = PlacedImage("Bottom", canvas.GetTransform(), {0, 0, 300, 300});
    Engine::Image& top = PlacedImage("Top", canvas.GetTransform(), {0, 0, 300, 300});
    (void)bottom;
    EXPECT_EQ(HitName({10, 10}), "Top");

    // Each switch is set back before the next one is tried, so each later result comes from one
    // cause and not from a switch left over.
    top.RaycastTarget(false);
    EXPECT_EQ(HitName({10, 10}), "Bottom");
    top.RaycastTarget(true);

    Engine::AlphaGroup& group = top.Owner().AddComponent<Engine::AlphaGroup>();
    group.BlocksRaycasts(false);
    EXPECT_EQ(HitName({10, 10}), "Bottom");
    group.BlocksRaycasts(true);
    // An alpha group that only forbids interaction still stops the ray, as does alpha 0.
    group.Interactable(false);
    group.Alpha(0.0f);
    EXPECT_EQ(HitName({10, 10}), "Top");

    // An inactive object and a disabled image on an active object are separate cases; the object
    // is activated again first, so the last check depends on Enabled alone.
    top.Owner().SetActive(false);
    EXPECT_EQ(HitName({10, 10}), "Bottom");
    top.Owner().SetActive(true);
    top.Enabled(false);
    EXPECT_EQ(HitName({10, 10}), "Bottom");
}

TEST_F(EventSystemTest, NonInteractableButtonBlocksTheRayButDoesNotClick) {
    int lowerClicks = 0;
    int upperClicks = 0;
    Engine::Button& lower = Engine::UiFactory::CreateButton("Lower", canvas.GetTransform());
    Engine::UiFactory::Place(*lower.GetRectTransform(), {0, 0, 200, 200});
    Engine::Button& upper = Engine::UiFactory::CreateButton("Upper", canvas.GetTransform());
    Engine::UiFactory::Place(*upper.GetRectTransform(), {0, 0, 200, 200});
    lower.OnClick().AddListener([&] { ++lowerClicks; });
    upper.OnClick().AddListener([&] { ++upperClicks; });

    // Both buttons cover the same area, and Upper was created later, so it takes the tap. Lower is
    // there to show that a refused click does not fall through to it.
    EXPECT_EQ(Events().Tap({50, 50}).object->Name(), "Upper");
    EXPECT_EQ(upperClicks, 1);

    upper.Interactable(false);
    // State and tint are checked with no frame in between, so they have to change as part of the
    // Interactable call itself.
    EXPECT_EQ(upper.CurrentSelectionState(), Engine::Selectable::SelectionState::Disabled);
    EXPECT_EQ(upper.TargetGraphic()->TintColor(), upper.Colors().disabledColor);
    EXPECT_EQ(Events().Tap({50, 50}).object->Name(), "Upper");
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    // The same through an alpha group above the button.
    upper.Interactable(true);
    Engine::AlphaGroup& group = upper.Owner().AddComponent<Engine::AlphaGroup>();
    group.Interactable(false);
    EXPECT_FALSE(upper.IsInteractable());
    EXPECT_EQ(upper.CurrentSelectionState(), Engine::Selectable::SelectionState::Disabled);
    Events().Tap({50, 50});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // Lifting the group's ban returns the button to Normal at once, and the next tap counts again.
    group.Interactable(true);
    EXPECT_EQ(upper.CurrentSelectionState(), Engine::Selectable::SelectionState::Normal);
    Events().Tap({50, 50});
    EXPECT_EQ(upperClicks, 2);
}

TEST_F(EventSystemTest, TapSendsDownUpClickAndHoverAroundThem) {
    Engine::RectTransform& panel = PlacedRect("Panel", canvas.GetTransform(), {0, 0, 400, 400});
    panel.Owner().AddComponent<Recorder>(&log);
    Recorded("A", panel.GetTransform(), {0, 0, 100, 100});
    Events().Tap({50, 50});
    // Enter runs from the hit object outwards, and so does exit. Panel has no image and is never
    // the hit itself, but it gets enter and exit as an ancestor of A. Down, up and click stop at
    // A, the nearest handler.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Panel:enter", "A:down", "A:up", "A:click",
                                             "A:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchyChain) {
    Engine::RectTransform& panel = PlacedRect("Panel", canvas.GetTransform(), {0, 0, 400, 400});
    panel.Owner().AddComponent<Recorder>(&log);
    Recorded("A", panel.GetTransform(), {0, 0, 100, 100});
    Recorded("B", panel.GetTransform(), {200, 0, 100, 100});
    // The first move enters A and Panel. The second stays inside A and logs nothing. The third
    // goes from A to B, and Panel, which holds both, gets neither exit nor enter. The fourth
    // leaves everything, so B exits before Panel.
    Events().PointerMove(0, {50, 50});
    Events().PointerMove(0, {60, 50});
    Events().PointerMove(0, {250, 50});
    Events().PointerMove(0, {900, 1500});
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Panel:enter", "A:exit", "B:enter",
                                             "B:exit", "Panel:exit"}));
    EXPECT_FALSE(Events().IsPointerOverUI(0));
    Events().PointerMove(0, {250, 50});
    EXPECT_TRUE(Events().IsPointerOverUI(0));
    // The UI moving away under a still pointer exits it at the next frame.
    panel.Owner().SetActive(false);
    log.clear();
    // No pointer call is made between the deactivation and the check, so the frame itself has to
    // look again at what lies under the pointer.
    Frames(1);
    EXPECT_FALSE(Events().IsPointerOverUI(0));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    Recorded("A", canvas.GetTransform(), {0, 0, 100, 100});
    Recorded("B", canvas.GetTransform(), {300, 0, 100, 100});
    // The pointer travels 300 pixels here; the high threshold keeps that from counting as a drag,
    // which would cancel a click for a different reason.
    Events().DragThreshold(1000.0f);
    Events().PointerDown(1, {50, 50});
    Events().PointerUp(1, {350, 50});
    // The press's object gets its up wherever the release is; nobody gets a click.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up",
                                             "B:exit"}));
    log.clear();
    // Leaving and coming back before the release still clicks.
    Events().PointerDown(1, {50, 50});
    Events().PointerMove(1, {350, 50});
    Events().PointerUp(1, {50, 50});
    // The release comes after the click and then ends the hover, so the exit is the last entry and
    // the click has to be searched for.
    EXPECT_EQ(log.back(), "A:exit");
    EXPECT_NE(std::find(log.begin(), log.end(), "A:click"), log.end());
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
    Engine::Image& parent = Recorded("Parent", canvas.GetTransform(), {0, 0, 200, 200});
    // Plain is the topmost hit at (10, 10) but has no handlers, so down, up and click go up to
    // Parent, and the log holds nothing from Plain.
    PlacedImage("Plain", parent.GetTransform(), {0, 0, 50, 50});
    Events().Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:enter", "Parent:down", "Parent:up",
                                             "Parent:click", "Parent:exit"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
    Engine::Image& area = Recorded("Area", canvas.GetTransform(), {0, 0, 500, 500});
    area.Owner().AddComponent<DragRecorder>(&log);
    Events().PointerDown(0, {100, 100});
    // Five pixels from the press stay under the threshold, so nothing is logged. At 130 the drag
    // begins, and its first delta is 130 - 105 = 25, counted from the previous move and not from
    // the press. The next is 150 - 130 = 20.
    Events().PointerMove(0, {105, 100});
    Events().PointerMove(0, {130, 100});
    Events().PointerMove(0, {150, 100});
    Events().PointerUp(0, {150, 100});
    // On release, up comes before the end of the drag, and there is no click although press and
    // release are on the same object.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Area:enter", "Area:down", "Area:begin", "Area:drag 25",
                                        "Area:drag 20", "Area:up", "Area:end", "Area:exit"}));
}

TEST_F(EventSystemTest, QueuedFeedIsProcessedInTheInputStage) {
    int clicks = 0;
    Engine::Button& button = Engine::UiFactory::CreateButton("Button", canvas.GetTransform());
    Engine::UiFactory::Place(*button.GetRectTransform(), {0, 0, 100, 100});
    button.OnClick().AddListener([&] { ++clicks; });
    // Press and release are queued together and must not be merged into nothing: one frame has to
    // turn them into a full click.
    Events().Feed().Down(3, {20, 20});
    Events().Feed().Up(3, {20, 20});
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // The state-style feed: pressed in one frame, released in the next.
    Events().Feed().Report(2, {30, 30}, true);
    Frames(1);
    EXPECT_TRUE(Events().IsPointerOverUI(2));
    // Only the change of the pressed flag between two reports marks the release; the position
    // stays the same, so this counts as a click.
    Events().Feed().Report(2, {30, 30}, false);
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, BadPointersAreIgnoredWithADocumentedResult) {
    int clicks = 0;
    Engine::Button& button = Engine::UiFactory::CreateButton("Button", canvas.GetTransform());
    Engine::UiFactory::Place(*button.GetRectTransform(), {0, 0, 100, 100});
    button.OnClick().AddListener([&] { ++clicks; });
    Engine::LogCapture capture;
    Events().PointerDown(99, {20, 20});
    Events().PointerUp(99, {20, 20});
    Events().Feed().Down(-1, {20, 20});
    // Three bad calls have been made by now, yet just one warning is expected, so a faulty input
    // source does not flood the log.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "PointerInput: pointer id 99 is outside 0..15; ignored"));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Events().IsPointerOverUI(99));
    // Valid ids run from 0 to 15, so 16 is the first one past the end and gives null.
    EXPECT_EQ(Events().Pointer(16), nullptr);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Events().Tap({-5, 20}).IsHit());
    EXPECT_FALSE(Events().Tap({20, 5000}).IsHit());
    EXPECT_FALSE(Events().Tap({nan, nan}).IsHit());
    // The press is valid, but the move and the release carry NaN. The click still arrives, so an
    // unusable position must not take the pointer off the button or lose the release.
    Events().PointerDown(0, {20, 20});
    Events().PointerMove(0, {nan, 20});
    Events().PointerUp(0, {nan, nan});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NestedCanvasWithItsOwnOrderDrawsAndHitsAboveItsParent) {
    Engine::RectTransform& holder = PlacedRect("Holder", canvas.GetTransform(), {0, 0, 300, 300});
    Engine::Canvas& nested = holder.Owner().AddComponent<Engine::Canvas>();
    PlacedImage("Inside", holder.GetTransform(), {0, 0, 100, 100});
    PlacedImage("Later", canvas.GetTransform(), {0, 0, 100, 100});
    // Without an order of its own the nested canvas keeps its place in the parent's hierarchy, so
    // the later sibling covers it.
    EXPECT_EQ(HitName({50, 50}), "Later");
    // Setting an order on a nested canvas also switches its sorting override on, as the next check
    // shows.
    nested.SortingOrder(10);
    EXPECT_TRUE(nested.OverrideSorting());
    EXPECT_EQ(HitName({50, 50}), "Inside");
    // Its graphics move from the root's draw list into its own.
    EXPECT_EQ(canvas.DrawList().size(), 1u);
    EXPECT_EQ(nested.DrawList().size(), 1u);
    const std::vector<Engine::Canvas*>& order = Ui().CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &canvas);
    EXPECT_EQ(order[1], &nested);
}

}  // namespace
