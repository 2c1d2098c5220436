#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/gl/GlObject.h"

namespace Engine {

class RenderTexture;

// The framebuffers behind render textures: a colour texture and a depth buffer each, made the
// first time a camera draws into the render texture and remade when its size changes. The
// colour texture's name is written to RenderTexture::nativeHandle.
//
// Lifetime: render textures are assets that live for the run; a target is kept until the
// renderer goes.
class RenderTargets {
public:
    // Binds the render texture's framebuffer for drawing. False (with an error, once) when the
    // driver refuses it; the default framebuffer is bound then.
    bool Bind(RenderTexture& texture);
    // The colour texture of a render texture drawn into before, else 0.
    GLuint ColorTexture(const RenderTexture& texture) const;

private:
    struct Target {
        const RenderTexture* owner = nullptr;
        GlFramebuffer framebuffer;
        GlTexture color;
        GlRenderbuffer depth;
        int width = 0;
        int height = 0;
        bool reported = false;
        bool complete = false;
    };
    void Make(Target& target, int width, int height);

    std::vector<Target> targets_;
};

}  // namespace Engine
