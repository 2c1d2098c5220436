#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderScene.h"
#include "engine/render/gl/RenderTargets.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiRenderer.h"

namespace Engine {

// The forward renderer of the running Application on the current OpenGL 3.3 context: every
// frame it gathers the scene, draws each camera into its render texture or onto the screen
// (render textures first, then the screen's cameras by depth), then every canvas on top.
// Nothing is allocated per frame once the lists have grown to the scene.
class GlRenderer {
public:
    // Compiles the programs and uploads the primitive meshes. False (logged) when the context
    // cannot run them.
    bool Create();

    // Draws one frame onto the default framebuffer of `width` × `height` pixels.
    void RenderFrame(int width, int height);

    // Reads the default framebuffer's back buffer (what the next present shows) as opaque RGBA8,
    // rows top first (as image files store them).
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

    // "OpenGL <version> on <renderer>", for the log.
    static std::string DriverDescription();

private:
    RenderScene scene_;
    TextureCache textures_;
    RenderTargets targets_;
    SceneRenderer sceneRenderer_;
    UiRenderer uiRenderer_;
    std::vector<uint8_t> readback_;
};

}  // namespace Engine
