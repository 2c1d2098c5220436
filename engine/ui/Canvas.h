#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiDrawItem.h"

namespace Engine {

class CanvasTree;

enum class CanvasRenderMode : uint8_t {
    // Drawn over everything, in screen pixels.
    ScreenSpaceOverlay,
    // Fitted to the screen like an overlay but drawn by a camera at PlaneDistance() in front of
    // it (below every overlay canvas). Laid out and hit tested exactly like an overlay.
    ScreenSpaceCamera,
};

// The root of a UI hierarchy: the objects with a RectTransform beneath it are laid out, drawn
// and hit tested as one. A root canvas (no canvas above it) fills the screen: its rectangle is
// the screen size divided by the scale factor of a CanvasScaler beside it (factor 1 without
// one), its Transform is placed and scaled so that world space is screen pixels (origin
// bottom-left). Its RectTransform and Transform scale are driven: do not set them.
//
// A canvas nested in another is an ordinary part of its parent's hierarchy unless it has its own
// sort order (OverrideSorting()), in which case its subtree is drawn and hit tested as a canvas
// of its own at that sort order. Only canvases with a GraphicRaycaster (or nested in one that
// has) receive pointers. Objects without a RectTransform end the UI hierarchy: they and their
// children are not part of the canvas.
class Canvas final : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;

    // Default ScreenSpaceOverlay. Only a root canvas's mode counts.
    CanvasRenderMode RenderMode() const { return renderMode_; }
    void RenderMode(CanvasRenderMode value);
    // Higher draws on top and is hit first. Default 0. Setting it on a nested canvas also turns
    // on OverrideSorting().
    int SortingOrder() const { return sortingOrder_; }
    void SortingOrder(int value);
    // Nested canvases only: draw as a canvas of its own at SortingOrder(). Default false.
    bool OverrideSorting() const { return overrideSorting_; }
    void OverrideSorting(bool value);
    // ScreenSpaceCamera: world units in front of the camera. Default 100.
    float PlaneDistance() const { return planeDistance_; }
    void PlaneDistance(float value) { planeDistance_ = value; }
    // ScreenSpaceCamera: the camera component that draws the canvas (for the renderer).
    const Ref<Component>& WorldCamera() const { return worldCamera_; }
    void WorldCamera(Ref<Component> value) { worldCamera_ = value; }

    // Whether no enabled canvas sits above this one (as of the last canvas update).
    bool IsRootCanvas() const;
    // The root canvas of this one (itself for a root), or nullptr while disabled.
    Canvas* RootCanvas() const;
    // Screen pixels per canvas unit, of the root canvas (1 until its first update).
    float ScaleFactor() const;
    // Sprite pixels per canvas unit (of the root's CanvasScaler; 100 without one).
    float ReferencePixelsPerUnit() const;

    // What this canvas draws, bottom first, built afresh on every call (the renderer calls it
    // once per frame after the Render-stage update). Empty for a nested canvas without its own
    // sort order (its graphics are in its parent's list) and for a disabled canvas.
    const std::vector<UiDrawItem>& DrawList();

    // Brings every canvas up to date now (the same as UiSystem::UpdateCanvases).
    static void ForceUpdateCanvases();
    // A root canvas fits itself to the screen now (the canvas update, a new screen size and the
    // scaler's setters do this already). Nothing for a nested canvas.
    void RefitToScreen();

protected:
    void Awake() override;
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    friend class UiSystem;
    friend class CanvasTree;

    // Root only: fits the rectangle and Transform to the screen.
    void FitToScreen(glm::vec2 screenSize);

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
    Ref<Component> worldCamera_;

    // Set by the canvas update.
    std::unique_ptr<CanvasTree> tree_;
    Ref<Canvas> root_;
    // The same as a raw pointer, trusted only right after a canvas update.
    Canvas* rootCanvas_ = nullptr;
    int groupIndex_ = -1;
    bool isRoot_ = false;
    bool registered_ = false;
    uint64_t sequence_ = 0;
    uint64_t rootSequence_ = 0;
    float scaleFactor_ = 1.0f;
    std::vector<UiDrawItem> drawList_;
};

}  // namespace Engine
