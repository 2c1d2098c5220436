#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace Engine {

class RenderTargets;
class TextureCache;
class UiSystem;
struct UiDrawItem;

// Draws every canvas's draw list over the current target, bottom canvas first: sprite quads from
// the UI's atlas (or a texture another module owns), plain quads from the atlas's white sprite,
// glyphs from a glyph atlas rasterised with the UI's own fonts, each item clipped to its mask
// rectangle. Consecutive items that share a texture and a clip rectangle go out in one draw
// call. The vertex and batch lists
// keep their capacity, so steady UI draws without allocating.
class UiRenderer {
public:
    bool Create();
    // Draws the UI of `ui` onto a target of `width` × `height` pixels.
    void Draw(UiSystem& ui, TextureCache& textures, RenderTargets& targets, int width, int height);

    const GlyphAtlas& Glyphs() const { return glyphs_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Batch {
        GLuint texture = 0;
        bool clipped = false;
        Rect clip{};
        size_t first = 0;
        size_t count = 0;
    };

    // Turns the draw lists into vertices and batches; false if the glyph atlas had to start
    // over while doing so (the glyphs placed before are stale: build again).
    bool Build(UiSystem& ui, TextureCache& textures, RenderTargets& targets);
    // `uv` replaces the item's own texture coordinates when `ownUv` is false (glyphs, plain
    // quads).
    void AddItem(const UiDrawItem& item, GLuint texture, bool ownUv, const Rect& uv);
    void UploadGlyphs();

    ShaderProgram program_;
    GLint screenSize_ = -1;
    GLint sampler_ = -1;
    StreamBuffer buffer_;
    GlyphAtlas glyphs_;
    // The glyph atlas, one byte a pixel, swizzled to read as white with the coverage in alpha:
    // sampled like the sprite pages, so one shader set-up draws the whole UI.
    GlTexture glyphTexture_;
    int glyphTextureSize_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace Engine
