/*
 * Keeps one framebuffer per render texture, recognised by the texture object's address. Bind finds
 * or adds the entry, lets Make build the GL objects when there are none or the size differs, and
 * publishes the colour texture's name. ColorTexture then looks the result up without creating
 * anything.
 */
#include "engine/render/gl/RenderTargets.h"

#include <string>

#include "engine/camera/RenderTexture.h"
#include "engine/core/Log.h"

namespace Engine {

// Leaves the new texture, renderbuffer and framebuffer bound; Bind settles the framebuffer binding
// afterwards.
void RenderTargets::Make(Target& target, int width, int height) {
    target.framebuffer = GlFramebuffer::Create();
    target.color = GlTexture::Create();
    target.depth = GlRenderbuffer::Create();
    target.width = width;
    target.height = height;
    glBindTexture(GL_TEXTURE_2D, target.color.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.Id(),
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              target.depth.Id());
    target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool RenderTargets::Bind(RenderTexture& texture) {
    Target* target = nullptr;
    for (Target& candidate : targets_) {
        if (candidate.owner == &texture) {
            target = &candidate;
            break;
        }
    }
    if (target == nullptr) {
        target = &targets_.emplace_back();
        target->owner = &texture;
    }
    // The framebuffer test catches a new entry even if the texture's size equals the entry's
    // initial 0 x 0.
    if (!target->framebuffer || target->width != texture.Width() ||
        target->height != texture.Height()) {
        Make(*target, texture.Width(), texture.Height());
    }
    // Written on each Bind, because Make may just have replaced the texture and with it the name.
    texture.nativeHandle = target->color.Id();
    if (!target->complete) {
        // The flag outlives a resize, so one entry logs at most one refusal instead of one per
        // frame.
        if (!target->reported) {
            target->reported = true;
            Log::Error("RenderTargets: the driver refuses a " + std::to_string(target->width) +
                       " x " + std::to_string(target->height) + " target for '" + texture.Name() +
                       "'");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Id());
    return true;
}

GLuint RenderTargets::ColorTexture(const RenderTexture& texture) const {
    for (const Target& target : targets_) {
        if (target.owner == &texture) {
            // An incomplete target was never drawn into through Bind, so it is reported like an
            // unknown one.
            return target.complete ? target.color.Id() : 0;
        }
    }
    return 0;
}

}  // namespace Engine
