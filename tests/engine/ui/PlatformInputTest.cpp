/*
 * Feeds raw platform touch and mouse events into the engine and checks which pointer events reach
 * a UI button. Input goes in through InputFeed, Frames(1) runs the engine so the event system can
 * turn it into handler calls, and the button's PointerLog appends those calls to a log the tests
 * compare whole. The order of the entries is therefore part of what is checked, along with the
 * pointer ids. A step that must be seen on its own needs its own frame after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/ui/EventHandlers.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::InputFeed;
using Engine::Rect;

// Sits on the button and implements five pointer handlers, so an unwanted extra event shows up in
// the log as clearly as a missing one.
class PointerLog final : public Engine::Component,
                         public Engine::IPointerEnterHandler,
                         public Engine::IPointerExitHandler,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IPointerClickHandler {
public:
    explicit PointerLog(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(Engine::PointerEventData& e) override { Write("enter", e); }
    void OnPointerExit(Engine::PointerEventData& e) override { Write("exit", e); }
    void OnPointerDown(Engine::PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(Engine::PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(Engine::PointerEventData& e) override { Write("click", e); }

private:
    // Joins the event and the UI's pointer id, for example "enter 0", so one string comparison
    // covers both.
    void Write(const char* what, const Engine::PointerEventData& e) {
        log_->push_back(std::string(what) + " " + std::to_string(e.pointerId));
    }
    // Not owned: it points at the fixture's vector.
    std::vector<std::string>* log_;
};

// The platform's touches and mouse reach the UI without any game code in between.
class PlatformInputTest : public UiTesting::UiTest {
protected:
    // The button covers 100 to 300 on both axes, so `inside` is its centre and `outside` is far
    // off it.
    PlatformInputTest() {
        Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas("Canvas");
        Engine::Image& button =
            PlacedImage("Button", canvas.GetTransform(), Rect{100, 100, 200, 200});
        button.Owner().AddComponent<PointerLog>(&log);
        Frames(1);
    }

    std::vector<std::string> log;
    const glm::vec2 inside{200.0f, 200.0f};
    const glm::vec2 outside{700.0f, 1500.0f};
};

// The platform's finger id 77 reaches the UI as pointer 0, which is why the queries use 0. A
// lifted finger is nowhere, so "exit" follows the click.
TEST_F(PlatformInputTest, AFingerTapIsDownUpClickAndLeaves) {
    InputFeed::PointerDown(77, inside);
    Frames(1);
    EXPECT_TRUE(Engine::Input::IsPointerOverUI(0));
    InputFeed::PointerUp(77, inside);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "down 0", "up 0", "click 0", "exit 0"}));
    EXPECT_FALSE(Engine::Input::IsPointerOverUI(0));
}

// The first finger, off the button, takes pointer 0, and the second becomes pointer 1. Both are
// lifted within one frame, yet the log holds nothing from pointer 0.
TEST_F(PlatformInputTest, TwoFingersAreTwoPointersAndASecondFingerOffTheButtonClicksNothing) {
    InputFeed::PointerDown(1, outside);
    Frames(1);
    InputFeed::PointerDown(2, inside);
    Frames(1);
    InputFeed::PointerUp(2, inside);
    InputFeed::PointerUp(1, outside);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "down 1", "up 1", "click 1", "exit 1"}));
}

TEST_F(PlatformInputTest, TheMouseClicksAsFingerZeroAndKeepsHoveringAfterRelease) {
    InputFeed::MouseMove(outside);
    Frames(1);
    InputFeed::MouseMove(inside);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0"}));
    InputFeed::MouseButtonDown(0, inside);
    Frames(1);
    InputFeed::MouseButtonUp(0, inside);
    Frames(1);
    // Pressing adds no second "enter", and unlike a finger the mouse stays over the button after
    // release, so "exit" waits for the move away.
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "down 0", "up 0", "click 0"}));
    EXPECT_TRUE(Engine::Input::IsPointerOverUI(0));
    InputFeed::MouseMove(outside);
    Frames(1);
    EXPECT_EQ(log.back(), "exit 0");
}

// The pressed button still gets "up" although the pointer has left it; the click needs the release
// to be over it too.
TEST_F(PlatformInputTest, AFingerDraggedOffTheButtonGetsUpButNoClick) {
    InputFeed::PointerDown(5, inside);
    Frames(1);
    InputFeed::PointerMove(5, outside);
    Frames(1);
    InputFeed::PointerUp(5, outside);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "down 0", "exit 0", "up 0"}));
}

// The same tap as above, but the event system no longer reads the feed, so not even "enter" is
// logged.
TEST_F(PlatformInputTest, PlatformForwardingCanBeTurnedOff) {
    Events().ReadsPlatformInput(false);
    InputFeed::PointerDown(3, inside);
    Frames(1);
    InputFeed::PointerUp(3, inside);
    Frames(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
