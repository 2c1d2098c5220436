/*
 * Keeps a shared list of enabled safe areas and fits each one's rectangle to the usable part of
 * the screen in a pass at the end of the frame. Enabling, a change of size or a new banner height
 * just sets a flag on the component; the pass clears the flag, rewrites the rectangle and raises
 * the shared event. Several changes made before the pass therefore cost one refit. The list, the
 * heights and the listeners sit in one state object that the application's static reset empties.
 */
#include "zandortools/Menus/SafeArea.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/Screen.h"

namespace ZandorTools::Menus {

namespace {

struct SharedState {
    std::vector<Engine::Ref<SafeArea>> safeAreas;
    float adsHeight = 0.0f;
    float reservedAdsHeight = 0.0f;
    Engine::Event<> onSafeAreaChanged;
    // Reused by every end-of-frame pass, so a pass does not allocate once it has grown.
    std::vector<Engine::Ref<SafeArea>> scratch;
};

// Builds the state on first use and registers its reset in the same call, so nothing is stored
// before the reset is in place. The reset empties the object rather than replacing it, so
// references handed out by OnSafeAreaChanged and SafeAreas stay valid.
SharedState& Shared() {
    static SharedState state;
    static const bool resetRegistered = [] {
        Engine::Application::RegisterStaticReset([] {
            state.safeAreas.clear();
            state.scratch.clear();
            state.adsHeight = 0.0f;
            state.reservedAdsHeight = 0.0f;
            state.onSafeAreaChanged.RemoveAllListeners();
        });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

// Runs the marked refits in the end-of-frame stage, after rendering and the end-of-frame
// routines, before deferred destruction.
class SafeAreaRefitStage final : public Engine::EngineSystem {
public:
    void EndOfFrame() override { SafeArea::RefitMarked(); }
};

}  // namespace

void SafeArea::ReserveAdsHeight(float height) {
    Shared().reservedAdsHeight = std::max(0.0f, height);
    // Passing the current banner height back in changes no value; it marks the enabled areas so
    // that they pick up the new reserve.
    AdsHeightChanged(Shared().adsHeight);
}

float SafeArea::ReservedAdsHeight() {
    return Shared().reservedAdsHeight;
}

void SafeArea::AdsHeightChanged(float height) {
    SharedState& shared = Shared();
    shared.adsHeight = height;
    for (const Engine::Ref<SafeArea>& entry : shared.safeAreas) {
        if (SafeArea* area = entry.Get(); area != nullptr) {
            area->updateRectThisFrame = true;
        }
    }
}

float SafeArea::AdsHeight() {
    return Shared().adsHeight;
}

Engine::Event<>& SafeArea::OnSafeAreaChanged() {
    return Shared().onSafeAreaChanged;
}

const std::vector<Engine::Ref<SafeArea>>& SafeArea::SafeAreas() {
    return Shared().safeAreas;
}

void SafeArea::OnUiEnable() {
    SharedState& shared = Shared();
    if (std::find(shared.safeAreas.begin(), shared.safeAreas.end(), this) ==
        shared.safeAreas.end()) {
        shared.safeAreas.emplace_back(this);
    }
    updateRectThisFrame = true;
    Engine::Application::Current().GetSystem<SafeAreaRefitStage>();
}

void SafeArea::OnUiDisable() {
    // Dead entries are swept out along with this one.
    std::erase_if(Shared().safeAreas,
                  [this](const Engine::Ref<SafeArea>& entry) { return entry == this || !entry; });
}

void SafeArea::OnRectTransformDimensionsChange() {
    if (!refitting) {
        updateRectThisFrame = true;
    }
}

void SafeArea::OnDestroy() {
    destroyed = true;
}

Engine::Rect SafeArea::GetScreenSafeAreaRelative(glm::vec2 size) const {
    Engine::Rect safe = Engine::Screen::SafeArea();
    if (usingAdsHeight) {
        const float banner = std::max(Shared().adsHeight, Shared().reservedAdsHeight);
        // A banner taller than the safe area leaves an empty strip, never a negative height.
        const float taken = std::clamp(banner, 0.0f, safe.height);
        safe.height -= taken;
        safe.y += taken;
    }
    // Pixels become parent units by ratio. On a 1000 x 2000 screen with a full-width safe area
    // from y 100, 1800 high, a 150 pixel banner leaves y 250 and height 1650; a 500 x 1000 parent
    // then gets (0, 125, 500, 825).
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    return {size.x * safe.x / width, size.y * safe.y / height, size.x * safe.width / width,
            size.y * safe.height / height};
}

void SafeArea::UpdateRect() {
    if (destroyed) {
        return;
    }
    if (rectTransform.Get() == nullptr || rectTransformParent.Get() == nullptr) {
        rectTransform = GetRectTransform();
        rectTransformParent =
            rectTransform.Get() != nullptr ? rectTransform->ParentRectTransform() : nullptr;
    }
    Engine::RectTransform* rect = rectTransform.Get();
    Engine::RectTransform* parent = rectTransformParent.Get();
    if (rect == nullptr || parent == nullptr) {
        return;
    }
    const glm::vec2 parentSize = parent->Size();
    const Engine::Rect safe = GetScreenSafeAreaRelative(parentSize);
    refitting = true;
    rect->OffsetMin({safe.x, safe.y});
    // Size delta counts from the stretched parent's size, so a safe height of 825 in a parent 1000
    // high is written as -175.
    rect->SizeDelta({safe.width - parentSize.x, safe.height - parentSize.y});
    refitting = false;
}

void SafeArea::RefitMarked() {
    SharedState& shared = Shared();
    // Handlers of OnSafeAreaChanged may enable or disable safe areas: walk a copy.
    shared.scratch.assign(shared.safeAreas.begin(), shared.safeAreas.end());
    for (const Engine::Ref<SafeArea>& entry : shared.scratch) {
        SafeArea* area = entry.Get();
        if (area == nullptr || !area->updateRectThisFrame || !area->IsActiveAndEnabled()) {
            continue;
        }
        // Cleared before the refit and the event, so a handler that marks this area again leaves
        // it due for the next pass.
        area->updateRectThisFrame = false;
        area->UpdateRect();
        shared.onSafeAreaChanged.Invoke();
    }
    shared.scratch.clear();
}

}  // namespace ZandorTools::Menus
