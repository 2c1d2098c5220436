/*
 * Runs one frame from gathered scene to finished back buffer. Create must succeed before the first
 * RenderFrame, since it prepares the texture cache and both sub-renderers that the frame draws
 * with. RenderFrame passes the same scene, settings and texture cache to the scene renderer for
 * each camera, then gives the UI renderer the render targets as well. ReadPixels copies the back
 * buffer, so it belongs after RenderFrame and before the buffers are swapped.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/camera/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

bool GlRenderer::Create() {
    textures_.Create();
    // The || stops at the first failure, so the UI renderer is not created when the scene renderer
    // fails.
    if (!sceneRenderer_.Create() || !uiRenderer_.Create()) {
        return false;
    }
    // Every program is linked: the compiler's own tables (megabytes in a software driver) are
    // not needed again.
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) {
        glReleaseShaderCompiler();
    }
    return true;
}

std::string GlRenderer::DriverDescription() {
    auto text = [](GLenum name) {
        // glGetString returns null on an error, and a std::string must not be built from null.
        const GLubyte* value = glGetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value))
                                : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void GlRenderer::RenderFrame(int width, int height) {
    scene_.Collect();
    const RenderSettings& settings = RenderSettings::Get();

    // Render textures first, so that the screen (and the UI) can show them this very frame.
    bool screenCleared = false;
    for (Camera* camera : scene_.Cameras()) {
        if (camera->targetTexture != nullptr) {
            RenderTexture& target = *camera->targetTexture;
            if (targets_.Bind(target)) {
                sceneRenderer_.Draw(*camera, scene_, settings, textures_, target.Width(),
                                    target.Height());
            }
            // Reached even when Bind fails, so a camera with a target texture never falls through
            // to the screen.
            continue;
        }
        if (!screenCleared) {
            // Whatever the first camera keeps (depth-only or no clear), last frame must not.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            // glClear obeys the depth mask: with depth writes left off by an earlier draw, the
            // depth buffer would keep its old values.
            glDepthMask(GL_TRUE);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            screenCleared = true;
        }
        sceneRenderer_.Draw(*camera, scene_, settings, textures_, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!screenCleared) {
        const Color horizon = settings.skybox.horizon;
        glDepthMask(GL_TRUE);
        glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (UiSystem* ui = UiSystem::Find(); ui != nullptr) {
        uiRenderer_.Draw(*ui, textures_, targets_, width, height);
    }
}

void GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    readback_.resize(row * static_cast<size_t>(height));
    rgba.resize(readback_.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must arrive without padding to match `row`: at an alignment of 8, a width of 3 would
    // take 16 bytes per row instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first, so rows are swapped end for end: with height 3,
        // output row 0 comes from row 2.
        std::memcpy(rgba.data() + row * static_cast<size_t>(y),
                    readback_.data() + row * static_cast<size_t>(height - 1 - y), row);
    }
    // The screen is opaque whatever blending left in its alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

}  // namespace Engine
