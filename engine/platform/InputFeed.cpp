#include "engine/platform/InputFeed.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/InputSystem.h"

namespace Engine {

namespace {

struct FeedState {
    std::vector<RawInputEvent> events;
    bool warnedFull = false;
    bool platformBlocked = false;
};

FeedState& Feed() {
    // The lambda runs once, on first use, so Clear is registered a single time.
    static FeedState state = [] {
        FeedState fresh;
        fresh.events.reserve(256);
        Application::RegisterStaticReset([] { InputFeed::Clear(); });
        return fresh;
    }();
    return state;
}

}  // namespace

void InputFeed::Push(const RawInputEvent& event) {
    if (Feed().platformBlocked) {
        return;
    }
    PushReplayed(event);
}

void InputFeed::BlockPlatform(bool blocked) {
    Feed().platformBlocked = blocked;
}

bool InputFeed::PlatformBlocked() {
    return Feed().platformBlocked;
}

void InputFeed::PushReplayed(const RawInputEvent& event) {
    FeedState& feed = Feed();
    if (feed.events.size() >= MaxPending) {
        if (!feed.warnedFull) {
            feed.warnedFull = true;
            Log::Warning("InputFeed: more than 4096 events pending; further events dropped");
        }
        return;
    }
    feed.events.push_back(event);
    InputSystem::Install();
}

void InputFeed::PointerDown(int64_t pointerId, glm::vec2 position) {
    Push({RawInputEvent::Kind::PointerDown, pointerId, position, 0, Key::None});
}

void InputFeed::PointerMove(int64_t pointerId, glm::vec2 position) {
    Push({RawInputEvent::Kind::PointerMove, pointerId, position, 0, Key::None});
}

void InputFeed::PointerUp(int64_t pointerId, glm::vec2 position) {
    Push({RawInputEvent::Kind::PointerUp, pointerId, position, 0, Key::None});
}

void InputFeed::PointerCancel(int64_t pointerId) {
    Push({RawInputEvent::Kind::PointerCancel, pointerId, glm::vec2(0.0f), 0, Key::None});
}

void InputFeed::MouseMove(glm::vec2 position) {
    Push({RawInputEvent::Kind::MouseMove, 0, position, 0, Key::None});
}

void InputFeed::MouseButtonDown(int button, glm::vec2 position) {
    Push({RawInputEvent::Kind::MouseButtonDown, 0, position, button, Key::None});
}

void InputFeed::MouseButtonUp(int button, glm::vec2 position) {
    Push({RawInputEvent::Kind::MouseButtonUp, 0, position, button, Key::None});
}

void InputFeed::KeyDown(Key key) {
    Push({RawInputEvent::Kind::KeyDown, 0, glm::vec2(0.0f), 0, key});
}

void InputFeed::KeyUp(Key key) {
    Push({RawInputEvent::Kind::KeyUp, 0, glm::vec2(0.0f), 0, key});
}

size_t InputFeed::PendingCount() {
    return Feed().events.size();
}

void InputFeed::Clear() {
    FeedState& feed = Feed();
    feed.events.clear();
    feed.warnedFull = false;
}

std::vector<RawInputEvent>& InputFeed::Pending() {
    return Feed().events;
}

}  // namespace Engine
