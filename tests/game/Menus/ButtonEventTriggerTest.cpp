/*
 * Sends pointer presses, moves and releases to a trigger placed on an image and records which of
 * its events fire, in order. Press and release are reported as a pair, while "up" depends on where
 * the pointer is let go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/Menus/ButtonEventTrigger.h"
#include "tests/game/Menus/MenusTestSupport.h"

namespace {

using Words = std::vector<std::string>;

class ButtonEventTriggerTest : public MenusTesting::MenusTest {
protected:
    // The listeners write into `events`, so its contents show the order as well as the number of
    // calls. Points from 150 to 250 lie over the image, 600 lies outside.
    ButtonEventTriggerTest() {
        Engine::Image& image = PlacedImage("Trigger", Root(), {100, 100, 200, 200});
        trigger = &image.Owner().AddComponent<Menus::ButtonEventTrigger>();
        trigger->down.AddListener([this] { events.emplace_back("down"); });
        trigger->up.AddListener([this] { events.emplace_back("up"); });
        trigger->released.AddListener([this] { events.emplace_back("released"); });
    }

    Menus::ButtonEventTrigger* trigger = nullptr;
    Words events;
};

TEST_F(ButtonEventTriggerTest, UpOnlyWhenReleasedOverTheObject) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // press at the first point, move along, release at the last
        Words expected;
    };
    const Case cases[] = {
        {"tap", {{200, 200}}, {"down", "up", "released"}},
        {"dragged off", {{200, 200}, {250, 250}, {600, 600}}, {"down", "released"}},
        {"off and back", {{200, 200}, {600, 600}, {150, 150}}, {"down", "up", "released"}},
        {"pressed outside", {{600, 600}, {200, 200}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger is shared by the cases, so the words of the previous one have to go.
        events.clear();
        Events().PointerDown(0, c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) {
            Events().PointerMove(0, c.path[i]);
        }
        Events().PointerUp(0, c.path.back());
        EXPECT_EQ(events, c.expected);
        // The flag must be down after each release, or the next case would start as if pressed.
        EXPECT_FALSE(trigger->on);
    }
}

TEST_F(ButtonEventTriggerTest, OnFollowsThePointer) {
    Events().PointerDown(0, {200, 200});
    EXPECT_TRUE(trigger->on);
    Events().PointerMove(0, {600, 600});
    EXPECT_FALSE(trigger->on);
    Events().PointerMove(0, {200, 200});
    EXPECT_TRUE(trigger->on);
    Events().PointerUp(0, {200, 200});
    EXPECT_FALSE(trigger->on);
}

// Clear drops the down and up listeners but leaves those of released.
TEST_F(ButtonEventTriggerTest, ClearKeepsOnlyReleased) {
    trigger->Clear();
    Events().Tap({200, 200});
    EXPECT_EQ(events, Words{"released"});
}

}  // namespace
