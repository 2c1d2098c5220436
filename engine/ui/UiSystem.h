#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/UiRaycastResult.h"

namespace Engine {

class Canvas;
class SpriteAtlas;

// The canvases of the running Application: their registry, the screen they fit, the sprite
// atlas, and the update that brings them up to date (structure, scaler, layout groups,
// rectangles) in the Render stage, before any renderer of that stage draws them.
//
// Canvases notice what their own components tell them (enabling, disabling, setters) at once.
// Parenting and sibling order live in the Transform, which tells nobody: the canvases compare
// their hierarchy with the one they last saw once per frame (in the Input and Render stages) and
// after every pointer event dispatch. Code that reparents or reorders UI objects outside a
// frame and hit tests before the next one calls MarkHierarchyChanged().
class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The system of the running Application, created on first use.
    static UiSystem& Get();
    // The same, or nullptr without an Application or before first use.
    static UiSystem* Find();

    int StageOrder() const override { return -1000; }
    void Input() override;
    void Render() override;
    void EndOfFrame() override;
    void Shutdown() override;

    // Screen size in pixels; default 946 × 2048 (the window sets the real one). A side that is
    // not positive or not finite is refused with a warning.
    glm::vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 pixels);

    // The procedural sprite atlas (generated on first use, lives as long as this system).
    SpriteAtlas& Atlas();

    // Brings every canvas up to date now. Cheap when nothing changed.
    void UpdateCanvases();
    // The canvases that draw (root canvases and nested canvases with their own sort order),
    // bottom first: camera canvases below overlay canvases, then ascending sort order, then
    // enabling order. Valid until the next change of canvases.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    // The top-most raycast target under a screen point (pixels, origin bottom-left), over the
    // canvases that carry a GraphicRaycaster. Points off the screen or not finite hit nothing.
    // Returns whether something was hit.
    bool Raycast(glm::vec2 screenPoint, UiRaycastResult& result);

    // Change notifications from the UI components (process-wide, cheap).
    static void MarkStructureChanged();
    static void MarkLayoutChanged();
    static void MarkAlphaChanged();
    static void MarkHierarchyChanged();

    static uint64_t AlphaSerial();

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Refresh();
    void SortCanvases();

    glm::vec2 screenSize_{946.0f, 2048.0f};
    std::unique_ptr<SpriteAtlas> atlas_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<Canvas*> drawOrder_;
    uint64_t seenStructure_ = 0;
    uint64_t seenLayout_ = 0;
    uint64_t validatedTick_ = 0;
    uint64_t nextSequence_ = 1;
    bool refreshing_ = false;
    bool sortDirty_ = true;
};

}  // namespace Engine
