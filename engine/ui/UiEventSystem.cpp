/*
 * Turns pointer events into calls on the handler interfaces of UI components. Input forwards the
 * platform's touches, drains the queued events and passes each to Down, Move, Up or Cancel, which
 * the public Pointer methods also reach directly when the feed accepts the call. Each pointer has
 * a PointerState that carries its position, hover chain, press and drag from one event to the
 * next: Down records the objects involved, Move may turn the press into a drag, and ReleasePress
 * finishes and clears both. Text and keys bypass the pointers and go to the selected object.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

constexpr double DoubleClickSeconds = 0.3;
// Where a pointer with no finite position is taken to be: off every screen.
constexpr glm::vec2 Nowhere{-1.0e9f, -1.0e9f};

bool IsFinite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsLive(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsPendingDestroy();
}

template <class I>
bool Handles(const SceneObject& object) {
    for (Component* component : object.Components()) {
        if (IsLive(*component) && dynamic_cast<I*>(component) != nullptr) {
            return true;
        }
    }
    return false;
}

// Calls `call` on every live component of `object` implementing I. Handlers may destroy or
// disable others, so each is looked up again by id right before its call.
template <class I, class F>
bool Execute(SceneObject* object, F&& call) {
    if (object == nullptr || object->IsPendingDestroy()) {
        return false;
    }
    // The ids are gathered before the first call, so handlers that add or remove components do not
    // disturb the walk. At most 16 matching components are called.
    std::array<ObjectId, 16> ids{};
    size_t count = 0;
    for (Component* component : object->Components()) {
        if (count < ids.size() && IsLive(*component) && dynamic_cast<I*>(component) != nullptr) {
            ids[count++] = component->Id();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        auto* component = static_cast<Component*>(ObjectRegistry::Instance().Resolve(ids[i]));
        if (component != nullptr && IsLive(*component)) {
            call(*dynamic_cast<I*>(component));
        }
    }
    // True when a matching component was found, even if an earlier handler destroyed or disabled
    // it before its turn.
    return count > 0;
}

// The object at or above `start` that handles I.
template <class I>
SceneObject* GetEventHandler(SceneObject* start) {
    if (start == nullptr) {
        return nullptr;
    }
    for (Transform* t = &start->GetTransform(); t != nullptr; t = t->Parent()) {
        if (Handles<I>(t->Owner())) {
            return &t->Owner();
        }
    }
    return nullptr;
}

// Only the nearest handling object gets the call; its ancestors do not. That object is returned so
// the caller can remember it, or null when nothing in the chain handles I.
template <class I, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
    SceneObject* handler = GetEventHandler<I>(start);
    if (handler != nullptr) {
        Execute<I>(handler, call);
    }
    return handler;
}

}  // namespace

UiEventSystem::UiEventSystem() {
    for (size_t i = 0; i < pointers_.size(); ++i) {
        // A pointer's id equals its index in the array, which State and Pointer rely on for their
        // lookup.
        pointers_[i].data.pointerId = static_cast<int>(i);
        pointers_[i].data.hovered.reserve(16);
    }
    // Game code asks the platform input whether a finger is on the UI (to ignore taps meant for
    // buttons); the answer is ours.
    Engine::Input::SetPointerOverUIQuery([](int fingerId) {
        // The system is looked up on each query instead of being captured, so the answer is simply
        // false when none exists.
        UiEventSystem* system = Find();
        return system != nullptr && system->IsPointerOverUI(fingerId);
    });
}

UiEventSystem& UiEventSystem::Get() {
    return Application::Current().GetSystem<UiEventSystem>();
}

UiEventSystem* UiEventSystem::Find() {
    Application* app = Application::CurrentOrNull();
    return app != nullptr ? app->FindSystem<UiEventSystem>() : nullptr;
}

UiEventSystem::PointerState* UiEventSystem::State(int pointerId) {
    return PointerInput::IsValidId(pointerId) ? &pointers_[static_cast<size_t>(pointerId)]
                                              : nullptr;
}

const PointerEventData* UiEventSystem::Pointer(int pointerId) const {
    return PointerInput::IsValidId(pointerId) ? &pointers_[static_cast<size_t>(pointerId)].data
                                              : nullptr;
}

void UiEventSystem::Input() {
    if (readsPlatformInput_) {
        ForwardPlatformInput();
    }
    // Events that handlers push while these run wait for the next frame.
    feed_.Drain(draining_);
    for (const PointerInput::Event& event : draining_) {
        Process(event);
    }
    // The UI may have moved under pointers that stood still: enter and exit follow it.
    const uint64_t frame = Time::FrameCount();
    for (PointerState& state : pointers_) {
        // Down and Move stamp movedFrame after their own hit test, so pointers they handled this
        // frame are not tested a second time.
        if (state.present && state.movedFrame != frame && IsFinite(state.data.position)) {
            const UiRaycastResult hit = HitTest(state.data.position);
            state.data.pointerCurrentRaycast = hit;
            UpdateHover(state, hit.object.Get());
        }
    }
}

void UiEventSystem::ForwardPlatformInput() {
    // The platform's InputSystem stage has already built this frame's touches.
    const bool mouse = Engine::Input::TouchesAreMouse();
    for (const Touch& touch : Engine::Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                // Nothing is sent for a resting finger; the hover pass at the end of Input still
                // covers it.
                break;
            case TouchPhase::Ended:
                // A released mouse still hovers where it is; a lifted finger leaves.
                PointerUp(touch.fingerId, touch.position, mouse);
                break;
            case TouchPhase::Canceled:
                PointerCancel(touch.fingerId);
                break;
        }
    }
    // A mouse moving with no button down hovers as pointer 0 (enter and exit, no press).
    const glm::vec2 mousePosition = Engine::Input::MousePosition();
    // Comparing with the last position keeps a resting mouse from sending a move every frame. The
    // position is stored even while touches exist, so after a release only real movement counts.
    if (Engine::Input::TouchCount() == 0 && mousePosition != lastMousePosition_) {
        PointerMove(0, mousePosition);
    }
    lastMousePosition_ = mousePosition;
}

void UiEventSystem::Shutdown() {
    // The query is removed first, so the platform input no longer calls into this system once its
    // state is reset.
    Engine::Input::SetPointerOverUIQuery({});
    for (PointerState& state : pointers_) {
        state = PointerState{};
    }
    selected_.Reset();
}

void UiEventSystem::Process(const PointerInput::Event& event) {
    PointerState* state = State(event.pointerId);
    // Events with an id outside the valid range are dropped.
    if (state == nullptr) {
        return;
    }
    switch (event.phase) {
        case PointerInput::Phase::Down:
            Down(*state, event.position);
            break;
        case PointerInput::Phase::Move:
            Move(*state, event.position);
            break;
        case PointerInput::Phase::Up:
            Up(*state, event.position, false);
            break;
        case PointerInput::Phase::UpKeepHover:
            Up(*state, event.position, true);
            break;
        case PointerInput::Phase::Cancel:
            Cancel(*state);
            break;
    }
}

void UiEventSystem::PointerDown(int pointerId, glm::vec2 position) {
    if (feed_.Accept(pointerId)) {
        Down(*State(pointerId), position);
    }
}

void UiEventSystem::PointerMove(int pointerId, glm::vec2 position) {
    if (PointerState* state = State(pointerId); state != nullptr && feed_.Accept(pointerId)) {
        Move(*state, position);
    }
}

void UiEventSystem::PointerUp(int pointerId, glm::vec2 position, bool keepHover) {
    if (feed_.Accept(pointerId)) {
        Up(*State(pointerId), position, keepHover);
    }
}

void UiEventSystem::PointerCancel(int pointerId) {
    if (feed_.Accept(pointerId)) {
        Cancel(*State(pointerId));
    }
}

UiRaycastResult UiEventSystem::Tap(glm::vec2 screenPoint, int pointerId) {
    // Tested before the press, because the handlers may move or hide what was under the point. The
    // caller gets what the tap was aimed at.
    const UiRaycastResult hit = HitTest(screenPoint);
    PointerDown(pointerId, screenPoint);
    PointerUp(pointerId, screenPoint, false);
    return hit;
}

UiRaycastResult UiEventSystem::HitTest(glm::vec2 screenPoint) {
    UiRaycastResult result;
    UiSystem::Get().Raycast(screenPoint, result);
    return result;
}

bool UiEventSystem::IsPointerOverUI(int pointerId) {
    const PointerState* state = State(pointerId);
    if (state == nullptr || !state->present) {
        return false;
    }
    // A fresh hit test instead of the stored raycast, so the answer matches the UI as it stands
    // now.
    return HitTest(state->data.position).IsHit();
}

void UiEventSystem::UpdateHover(PointerState& state, SceneObject* target) {
    PointerEventData& data = state.data;
    std::vector<Ref<SceneObject>>& hovered = data.hovered;
    // The chain is stored from the root to the target, so an unchanged target is also its last
    // entry and nothing needs to be sent.
    if (target != nullptr && data.pointerEnter == target && !hovered.empty() &&
        hovered.back() == target) {
        return;
    }
    // The deepest object of the old chain that is also on the new one stays hovered.
    SceneObject* common = nullptr;
    // Walking up from the target makes the first match the deepest shared object. If the chain is
    // Root, Panel, A and the pointer moves to B inside Panel, the shared object is Panel: only A
    // exits and only B enters.
    if (target != nullptr) {
        for (Transform* t = &target->GetTransform(); t != nullptr && common == nullptr;
             t = t->Parent()) {
            for (const Ref<SceneObject>& h : hovered) {
                if (h == &t->Owner()) {
                    common = &t->Owner();
                    break;
                }
            }
        }
    }
    // Exits run from the deepest object upwards, and each entry is removed before its handlers
    // run. Without a shared object the whole chain is emptied.
    while (!hovered.empty() && !(common != nullptr && hovered.back() == common)) {
        SceneObject* leaving = hovered.back().Get();
        hovered.pop_back();
        Execute<IPointerExitHandler>(leaving,
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two passes: exit handlers still see the old target, enter handlers see the
    // new one.
    data.pointerEnter = target;
    if (target == nullptr) {
        return;
    }
    // Enter the new chain from the target up to (not including) the common object.
    const size_t base = hovered.size();
    for (Transform* t = &target->GetTransform(); t != nullptr && &t->Owner() != common;
         t = t->Parent()) {
        // Inserting at the same index each time puts every parent in front of the child added
        // before it. With base 1 and a target C inside B, the chain goes from Root to Root, C and
        // then to Root, B, C.
        hovered.insert(hovered.begin() + static_cast<std::ptrdiff_t>(base),
                       Ref<SceneObject>(t->Owner()));
    }
    // Running backwards calls the target first and its ancestors after it. Objects below base were
    // already hovered and get no second enter.
    for (size_t i = hovered.size(); i-- > base;) {
        SceneObject* entering = hovered[i].Get();
        Execute<IPointerEnterHandler>(entering,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
    UiSystem::MarkHierarchyChanged();
}

void UiEventSystem::Down(PointerState& state, glm::vec2 position) {
    PointerEventData& data = state.data;
    if (state.pressed) {
        // A second press without a release: finish the first one where it is.
        Up(state, data.position, true);
    }
    if (!IsFinite(position)) {
        // A press without a usable position happens at the pointer's last known place, or off
        // screen if there is none, so NaN never reaches the hit test.
        position = state.present && IsFinite(data.position) ? data.position : Nowhere;
    }
    data.delta = state.present ? position - data.position : glm::vec2(0.0f);
    data.position = position;
    state.present = true;
    state.movedFrame = Time::FrameCount();
    const UiRaycastResult hit = HitTest(position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(state, hit.object.Get());

    SceneObject* target = hit.object.Get();
    data.pressPosition = position;
    data.pointerPressRaycast = hit;
    data.eligibleForClick = true;
    // Hover handlers above saw the movement that led here; press handlers start from zero.
    data.delta = glm::vec2(0.0f);
    // Reset before the potential-drag call below, so a handler can clear it there to have the drag
    // start without a threshold.
    data.useDragThreshold = true;
    data.dragging = false;
    state.pressed = true;

    // Pressing where nothing handles selection passes null, which deselects the current object.
    SetSelected(GetEventHandler<ISelectHandler>(target));

    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(target);
    if (pressed == nullptr) {
        // Without a press handler the click handler stands in as the pressed object.
        pressed = clickHandler;
    }
    const double now = Time::UnscaledTime();
    if (pressed != nullptr && data.pointerPress == pressed &&
        now - data.clickTime < DoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = target;
    // Remembered so that the release can require the same click handler under the pointer.
    data.pointerClick = clickHandler;
    SceneObject* drag = GetEventHandler<IDragHandler>(target);
    data.pointerDrag = drag;
    if (drag != nullptr) {
        // Sent on the press itself, before it is known whether a drag will follow.
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    UiSystem::MarkHierarchyChanged();
}

void UiEventSystem::Move(PointerState& state, glm::vec2 position) {
    // An unusable position is ignored, and the pointer stays where it was.
    if (!IsFinite(position)) {
        return;
    }
    PointerEventData& data = state.data;
    // A pointer that was absent has no earlier position to measure from, so its first movement
    // counts as zero.
    data.delta = state.present ? position - data.position : glm::vec2(0.0f);
    data.position = position;
    state.present = true;
    state.movedFrame = Time::FrameCount();
    const UiRaycastResult hit = HitTest(position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(state, hit.object.Get());
    if (!state.pressed) {
        return;
    }
    SceneObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        const float moved = glm::length(position - data.pressPosition);
        // Distance is measured from the press point, not from the last move, so slow movement adds
        // up. With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), since
        // the length of (6, 8) is 10.
        if (data.useDragThreshold && !(moved >= dragThreshold_)) {
            return;
        }
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        SceneObject* pressed = data.pointerPress.Get();
        if (pressed != nullptr && pressed != drag) {
            // The drag takes over: the press ends here, without a click.
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that ReleasePress does not send a second OnPointerUp. When the pressed
            // object is itself the dragged one, it keeps the press and gets that call at release.
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        // From here on the release gives no click, even if the pointer returns to where it was
        // pressed.
        data.eligibleForClick = false;
    }
    // Read again because the handlers above may have destroyed the dragged object.
    drag = data.pointerDrag.Get();
    if (drag != nullptr && data.IsPointerMoving()) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
    UiSystem::MarkHierarchyChanged();
}

// Ends the press in a fixed order: up, click, drop, end of drag. Cancel passes false for
// allowClick, which suppresses both click and drop, while the up and end-drag calls are still
// made. Callers must refresh or clear pointerCurrentRaycast first, because the release target is
// taken from it.
void UiEventSystem::ReleasePress(PointerState& state, bool allowClick) {
    PointerEventData& data = state.data;
    SceneObject* target = data.pointerCurrentRaycast.object.Get();
    Execute<IPointerUpHandler>(data.pointerPress.Get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* upHandler = GetEventHandler<IPointerClickHandler>(target);
    SceneObject* click = data.pointerClick.Get();
    // Pressing one button and releasing over another gives no click, because the handler found at
    // the release differs from the remembered one.
    if (allowClick && click != nullptr && click == upHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(click,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        // The drop goes to whatever lies under the pointer at release, and the dragged object
        // hears of the end only afterwards.
        if (allowClick && target != nullptr) {
            ExecuteHierarchy<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // The press state is cleared after the calls, so handlers can still read what was pressed and
    // dragged.
    state.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
}

void UiEventSystem::Up(PointerState& state, glm::vec2 position, bool keepHover) {
    if (!state.pressed) {
        // A release without a press: only the position (and hover) moves.
        Move(state, position);
    } else {
        if (IsFinite(position) && position != state.data.position) {
            // A release at a new place counts as a move first, so a drag gets its last step and
            // the hit test is current before the press ends.
            Move(state, position);
        } else {
            // The pointer did not move, but the UI under it may have changed since the last test.
            state.data.pointerCurrentRaycast = HitTest(state.data.position);
        }
        ReleasePress(state, true);
    }
    if (!keepHover) {
        UpdateHover(state, nullptr);
        // An absent pointer is skipped by the hover pass in Input and is over no UI.
        state.present = false;
    }
    UiSystem::MarkHierarchyChanged();
}

void UiEventSystem::Cancel(PointerState& state) {
    if (state.pressed) {
        // With the raycast cleared, the release finds no object under the pointer.
        state.data.pointerCurrentRaycast.Clear();
        ReleasePress(state, false);
    }
    UpdateHover(state, nullptr);
    state.present = false;
    UiSystem::MarkHierarchyChanged();
}

void UiEventSystem::SetSelected(SceneObject* object) {
    SceneObject* current = selected_.Get();
    if (current == object) {
        return;
    }
    // Stored before the calls, so handlers that ask for the selection see the new one. The old
    // object is told first, and a null on either side is skipped by Execute.
    selected_ = object;
    Execute<IDeselectHandler>(current, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void UiEventSystem::SubmitText(std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    // Without a selected object the text is dropped.
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void UiEventSystem::SubmitKey(UiKey key) {
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnKey(key); });
}

}  // namespace Engine
