#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiRaycastResult.h"

namespace Engine {

class SceneObject;

// Turns pointers into UI events. In the Input stage it forwards the platform's touches (see
// ReadsPlatformInput), then drains its PointerInput feed in order;
// the synchronous calls below do the same at once (the headless bot taps this way).
//
// For each pointer: the raycast target is the top-most graphic under it (see
// UiSystem::Raycast). A press sends down to the target or its nearest parent with a down
// handler; the release sends up to that same object, then a click when the release happens
// over the click handler chosen at the press and no drag began. Moving more than DragThreshold()
// pixels from the press with a drag handler under the press begins a drag (begin, drag per
// move, end at release; the press then loses its click and gets its up at once). Enter and exit
// follow the target's hierarchy chain; a released touch exits (a mouse released with
// keepHover stays). A press also moves the selection (the object that takes typed text) to the
// nearest select handler above the target, deselecting the previous one.
//
// Pointer ids outside 0..15 are ignored (see PointerInput). Positions off the screen or not
// finite hit nothing; drags continue there (non-finite movement is dropped).
class UiEventSystem final : public EngineSystem {
public:
    static constexpr int MaxPointers = PointerInput::MaxPointers;

    UiEventSystem();

    // The system of the running Application, created on first use.
    static UiEventSystem& Get();
    static UiEventSystem* Find();

    int StageOrder() const override { return -500; }
    void Input() override;
    void Shutdown() override;

    // The queued feed, drained in the Input stage.
    PointerInput& Feed() { return feed_; }

    // Whether the Input stage also turns the platform's touches (Engine::Input, the mouse
    // standing in for finger 0) into pointer events, finger id = pointer id. Default true; a
    // released mouse keeps hovering, and a mouse moved with no button down hovers as pointer 0.
    bool ReadsPlatformInput() const { return readsPlatformInput_; }
    void ReadsPlatformInput(bool value) { readsPlatformInput_ = value; }

    // Synchronous pointer events (same rules as the feed).
    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position, bool keepHover = false);
    void PointerCancel(int pointerId);
    // Press and release at one point with `pointerId` (default 0), then the pointer leaves.
    // Returns what was hit.
    UiRaycastResult Tap(glm::vec2 screenPoint, int pointerId = 0);
    // The top-most raycast target at a point (nothing is dispatched).
    UiRaycastResult HitTest(glm::vec2 screenPoint);
    // Whether the pointer is known (pressed, or hovering) and over a raycast target now. False
    // for unknown ids.
    bool IsPointerOverUI(int pointerId = 0);
    // The pointer's state, or nullptr for an id outside the table.
    const PointerEventData* Pointer(int pointerId) const;

    // Pixels a press must move to begin a drag. Default 10.
    float DragThreshold() const { return dragThreshold_; }
    void DragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The selection (receives typed text).
    SceneObject* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);
    // Typed text and keys for the selection.
    void SubmitText(std::string_view utf8);
    void SubmitKey(UiKey key);

private:
    struct PointerState {
        PointerEventData data;
        bool present = false;
        bool pressed = false;
        uint64_t movedFrame = 0;
    };

    void ForwardPlatformInput();
    void Process(const PointerInput::Event& event);
    void Down(PointerState& state, glm::vec2 position);
    void Move(PointerState& state, glm::vec2 position);
    void Up(PointerState& state, glm::vec2 position, bool keepHover);
    void Cancel(PointerState& state);
    void UpdateHover(PointerState& state, SceneObject* target);
    void ReleasePress(PointerState& state, bool allowClick);
    PointerState* State(int pointerId);

    PointerInput feed_;
    std::vector<PointerInput::Event> draining_;
    std::array<PointerState, MaxPointers> pointers_{};
    Ref<SceneObject> selected_;
    float dragThreshold_ = 10.0f;
    bool readsPlatformInput_ = true;
    glm::vec2 lastMousePosition_{0.0f};
};

}  // namespace Engine
