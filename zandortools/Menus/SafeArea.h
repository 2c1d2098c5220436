#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace ZandorTools::Menus {

// Fits its own rectangle to the part of the screen that is safe to draw on: the device's safe
// area (Engine::Screen, clear of notches and rounded corners), less the advertisement banner
// strip at the bottom of the screen while one is displayed.
//
// The rectangle is expected to be stretched over its parent (anchors (0, 0)–(1, 1)) and pivoted
// at its bottom-left corner; a refit then makes it cover exactly the safe part of the parent.
//
// Refits are marked due when the component is enabled, when its rectangle changes size (from
// outside: the refit's own change does not mark another one), and on every enabled safe area when
// AdsHeightChanged is called. A marked safe area refits once, at the end of that frame (after
// rendering), and then raises OnSafeAreaChanged. A disabled safe area is out of the list and
// refits when it is enabled again. Nothing is refitted after the component is destroyed.
//
// Shared state (the list, the banner height, the event) belongs to one run of the application
// and is reset when it is destroyed.
class SafeArea final : public Engine::UIBehaviour {
public:
    SafeArea() = default;

    // --- Shared ---
    // The banner height in screen pixels (0 without a banner). Marks every enabled safe area.
    static void AdsHeightChanged(float height);
    static float AdsHeight();
    // A banner strip kept free from the start, shown or not (screen pixels; 0: none), so that
    // what sits above it does not move when the banner first loads. The larger of the two
    // heights is taken off. Marks every enabled safe area.
    static void ReserveAdsHeight(float height);
    static float ReservedAdsHeight();
    // Raised after any safe area has refitted itself.
    static Engine::Event<>& OnSafeAreaChanged();
    // The enabled safe areas, in enabling order.
    static const std::vector<Engine::Ref<SafeArea>>& SafeAreas();

    // --- Per component ---
    // Whether the banner height is taken off (default true).
    bool UsingAdsHeight() const { return usingAdsHeight; }
    void UsingAdsHeight(bool value) { usingAdsHeight = value; }
    // Whether a refit is due at the end of this frame.
    bool UpdateRectThisFrame() const { return updateRectThisFrame; }

    // The safe part of the screen, as a rectangle (x, y from the bottom-left corner, width,
    // height) in the units of a parent of `size` that covers the whole screen.
    Engine::Rect GetScreenSafeAreaRelative(glm::vec2 size) const;
    // Refits now: bottom-left offset := (r.x, r.y), size delta := r.size − parent size, where r
    // is GetScreenSafeAreaRelative(parent size). Nothing once destroyed or without a parent
    // rectangle.
    void UpdateRect();

    // The end-of-frame pass over every marked safe area (run by the engine; public for it).
    static void RefitMarked();

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnDestroy() override;

private:
    bool destroyed = false;
    bool updateRectThisFrame = false;
    bool usingAdsHeight = true;
    // Set while UpdateRect writes the rectangle, so its own change does not mark another refit.
    bool refitting = false;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> rectTransformParent;
};

}  // namespace ZandorTools::Menus
