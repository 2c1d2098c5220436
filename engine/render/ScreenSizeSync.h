#pragma once

#include <cstdint>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderKindTable.h"

namespace Engine {

// Keeps the parts that draw to the screen at the Screen's size: the UI's screen (canvases refit
// when it changes) and the pixel size of every camera that draws to the screen. It runs at the
// start of the Input and Render stages, before the UI's own passes, so a window resized
// between two frames is laid out, hit tested and drawn at its new size in the very next frame,
// and a camera created during a frame gets the size before it draws. The cameras are found by
// a walk over every component, so the Input stage walks only when the size has changed and the
// Render stage also when components have joined the Application since its last walk (a new
// camera).
class ScreenSizeSync final : public EngineSystem {
public:
    // Before the InputSystem and the UiSystem (both −1000).
    int StageOrder() const override { return -1100; }
    void Input() override { Apply(false); }
    void Render() override { Apply(true); }

    // Makes sure the running Application (if any) has one.
    static void Install();
    // Applies the Screen's size now: to the UI when it changed, and to the cameras when it
    // changed or `everyCamera` (which also reaches cameras made since the last pass).
    void Apply(bool everyCamera = true);

private:
    int uiWidth_ = 0;
    int uiHeight_ = 0;
    uint64_t walkedAtJoin_ = ~uint64_t{0};
    RenderKindTable kinds_;
};

}  // namespace Engine
