/*
 * Gives touch tests a TouchManager that is updated by hand and a log of what it raises. Build
 * makes the manager and attaches the recorder, so it must run before the step helpers. Down,
 * MoveTo and Up put one pointer event into the feed and then run a frame, and the manager's events
 * land in the recorder for the test to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/InputFeed.h"
#include "tests/support/EngineTest.h"
#include "zandortools/TouchInput/TouchManager.h"

namespace TouchInputTesting {

using ZandorTools::TouchInput::FingerTouch;
using ZandorTools::TouchInput::SwipeInfo;
using ZandorTools::TouchInput::TouchManager;

// Writes down what a TouchManager raises, one word per event ("held" once per run of frames).
struct Recorder {
    // Finger, swipe and move events share this list, so their order can be checked across kinds.
    // Pinches and turns go to their own lists only and leave this one untouched.
    std::vector<std::string> events;
    std::vector<FingerTouch> fingers;
    std::vector<SwipeInfo> swipes;
    std::vector<TouchManager::TouchMoveType> moves;
    std::vector<float> pinches;
    std::vector<float> turns;

    // The listeners keep a pointer to this recorder, so it must stay alive and at its address
    // while the manager raises events.
    void Attach(TouchManager& manager) {
        auto word = [this](const char* name) {
            return [this, name](const FingerTouch& finger) {
                if (std::string(name) == "held" && !events.empty() && events.back() == "held") {
                    return;
                }
                events.emplace_back(name);
                fingers.push_back(finger);
            };
        };
        manager.OnTouchDown.AddListener(word("down"));
        manager.OnTouchHeld.AddListener(word("held"));
        manager.OnTouchUpNoDrag.AddListener(word("upNoDrag"));
        manager.OnTouchUpAfterDrag.AddListener(word("upAfterDrag"));
        manager.OnTap.AddListener(word("tap"));
        manager.OnTouchUp.AddListener(word("up"));
        manager.onSwipe.AddListener([this](const SwipeInfo& swipe) {
            events.push_back(std::string("swipe ") + SwipeInfo::Name(swipe.direction));
            swipes.push_back(swipe);
        });
        manager.OnMove.AddListener([this](TouchManager::TouchMoveType move) {
            events.push_back(std::string("move ") + TouchManager::Name(move));
            moves.push_back(move);
        });
        manager.OnPinchHeld.AddListener([this](float value) { pinches.push_back(value); });
        manager.OnTurnHeld.AddListener([this](float value) { turns.push_back(value); });
    }
};

// A TouchManager stepped by hand after every engine frame, fed through the engine's InputFeed.
class TouchManagerTest : public Testing::EngineTest {
protected:
    void Build(const ZandorTools::TouchInput::TouchManagerSettings& settings = {}) {
        manager = std::make_unique<TouchManager>(settings);
        // Emptied before it is attached, so a second Build in one test starts with a clear log.
        recorder = Recorder{};
        recorder.Attach(*manager);
    }

    // One engine frame, then the manager's update.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The frame comes first so that the manager reads the input fed just before.
            app.Frame();
            manager->UpdateTouch();
        }
    }

    void Down(glm::vec2 p, int pointer = 0) {
        Engine::InputFeed::PointerDown(pointer, p);
        Step();
    }
    void MoveTo(glm::vec2 p, int pointer = 0) {
        Engine::InputFeed::PointerMove(pointer, p);
        Step();
    }
    void Up(glm::vec2 p, int pointer = 0) {
        Engine::InputFeed::PointerUp(pointer, p);
        Step();
    }
    // Down at `from`, `frames` moves evenly to `to`, release there.
    void Flick(glm::vec2 from, glm::vec2 to, int frames) {
        Down(from);
        for (int i = 1; i <= frames; ++i) {
            // The last step has i equal to frames and lands on `to`; 100 to 800 in 5 frames visits
            // 240, 380, 520, 660 and 800.
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        Up(to);
    }

    std::unique_ptr<TouchManager> manager;
    Recorder recorder;
};

}  // namespace TouchInputTesting
