/*
 * Turns the draw lists of the UI's canvases into one vertex stream and draws it over the bound
 * target. Each frame, Build() walks the canvases in draw order, finds a texture for each item and
 * passes it to AddItem(), which appends two triangles and starts a new batch where texture or clip
 * changes. Looking up glyphs can alter the glyph atlas, so UploadGlyphs() runs after building and
 * before drawing. Draw() then uploads the vertices once and issues one draw call per batch.
 * Create() must have succeeded first; without a valid program Draw() does nothing.
 */
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/RenderTexture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/RenderTargets.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Rounds to the nearest step: 0.5 × 255 = 127.5 becomes 128. Values outside 0..1 are clamped
// first, so the cast cannot wrap around.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

bool SameClip(const Rect& a, const Rect& b) {
    return a == b;
}

}  // namespace

bool UiRenderer::Create() {
    if (!program_.Build("ui", GlShaders::UiVertex, GlShaders::UiFragment)) {
        return false;
    }
    screenSize_ = program_.Location("uScreenSize");
    sampler_ = program_.Location("uTexture");
    // Locations 0 to 2 have to agree with the inputs of the UI vertex shader. The colour bytes are
    // normalised, so the shader reads them as 0..1.
    buffer_.Create(sizeof(Vertex), {{0, 2, GL_FLOAT, false, offsetof(Vertex, x)},
                                    {1, 2, GL_FLOAT, false, offsetof(Vertex, u)},
                                    {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r)}});
    glyphTexture_ = GlTexture::Create();
    UploadGlyphs();  // the whole (empty) atlas once
    // Room for 1024 quads and 256 batches before the first reallocation; Build() clears the lists
    // but keeps their capacity.
    vertices_.reserve(6 * 1024);
    batches_.reserve(256);
    return true;
}

void UiRenderer::AddItem(const UiDrawItem& item, GLuint texture, bool ownUv, const Rect& uv) {
    // Written as a negated comparison so that a NaN size is dropped as well as a zero or negative
    // one.
    if (item.clipped && (!(item.clip.width > 0.0f) || !(item.clip.height > 0.0f))) {
        return;  // clipped to nothing
    }
    // Only the last batch can be extended, because later items must cover earlier ones. Textures
    // A, A, B, A therefore make three batches; merging the last A into the first would draw it
    // beneath B.
    if (batches_.empty() || batches_.back().texture != texture ||
        batches_.back().clipped != item.clipped ||
        (item.clipped && !SameClip(batches_.back().clip, item.clip))) {
        Batch batch;
        batch.texture = texture;
        batch.clipped = item.clipped;
        batch.clip = item.clip;
        batch.first = vertices_.size();
        batches_.push_back(batch);
    }
    const uint8_t r = ToByte(item.color.r);
    const uint8_t g = ToByte(item.color.g);
    const uint8_t b = ToByte(item.color.b);
    const uint8_t a = ToByte(item.color.a);
    std::array<glm::vec2, 4> uvs = item.uvs;
    if (!ownUv) {
        // A glyph's bitmap covers the item's quad (its ink box) whole; a plain quad samples the
        // middle of the white sprite everywhere.
        const glm::vec2 lo = uv.Min();
        const glm::vec2 hi = uv.Max();
        // The corners run round the quad from the low corner, in step with item.positions. With a
        // zero-size `uv` all four are the same point.
        uvs = {glm::vec2{lo.x, lo.y}, glm::vec2{lo.x, hi.y}, glm::vec2{hi.x, hi.y},
               glm::vec2{hi.x, lo.y}};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int corner : kOrder) {
        const auto c = static_cast<size_t>(corner);
        vertices_.push_back(
            {item.positions[c].x, item.positions[c].y, uvs[c].x, uvs[c].y, r, g, b, a});
    }
    batches_.back().count += 6;
}

// Returns whether the glyph atlas kept its generation throughout. If not, glyph coordinates
// written earlier in the pass belong to the previous generation and the list has to be built
// again.
bool UiRenderer::Build(UiSystem& ui, TextureCache& textures, RenderTargets& targets) {
    vertices_.clear();
    batches_.clear();
    const uint32_t generation = glyphs_.Generation();
    const SpriteAtlas& atlas = ui.Atlas();
    const TextureLibrary* library = TextureLibrary::Find();
    // Plain colour comes from the centre of the atlas's white sprite, so it batches with the
    // sprites of the same page.
    GLuint plainTexture = textures.White();
    // The middle of the 1 × 1 white texture, used when the atlas has no white sprite or its page
    // is not found.
    Rect plainUv{0.5f, 0.5f, 0.0f, 0.0f};
    if (const Sprite* white = atlas.Find("white"); white != nullptr) {
        if (const SpriteAtlas::Page* page = atlas.FindPage(white->texture); page != nullptr) {
            plainTexture = textures.For(*page);
            plainUv = Rect(white->uv.Center().x, white->uv.Center().y, 0.0f, 0.0f);
        }
    }
    for (Canvas* canvas : ui.CanvasesInDrawOrder()) {
        for (const UiDrawItem& item : canvas->DrawList()) {
            if (item.kind == UiDrawKind::Glyph) {
                if (item.font == nullptr) {
                    continue;
                }
                const GlyphAtlas::Glyph& glyph =
                    glyphs_.Find(*item.font, item.codepoint, item.pixelSize);
                // A glyph without ink adds no quad.
                if (glyph.ink) {
                    AddItem(item, glyphTexture_.Id(), false, glyph.uv);
                }
                continue;
            }
            if (item.texture.IsNone()) {
                AddItem(item, plainTexture, false, plainUv);
                continue;
            }
            // Tried in order: atlas page, library texture, render texture. The first match wins,
            // and 0 means that none supplied a picture.
            GLuint texture = 0;
            if (const SpriteAtlas::Page* page = atlas.FindPage(item.texture); page != nullptr) {
                texture = textures.For(*page);
            } else if (library != nullptr) {
                if (const Texture* owned = library->TextureFor(item.texture); owned != nullptr) {
                    texture = textures.For(*owned);
                } else if (RenderTexture* target = library->RenderTextureFor(item.texture);
                           target != nullptr) {
                    texture = targets.ColorTexture(*target);
                }
            }
            // A handle nobody knows ends up here too, and the quad is filled with the item's plain
            // colour.
            if (texture == 0) {
                AddItem(item, plainTexture, false, plainUv);  // a target not drawn yet
            } else {
                AddItem(item, texture, true, Rect{});
            }
        }
    }
    return glyphs_.Generation() == generation;
}

// Brings the GL copy up to date with the glyph atlas: new storage if the size differs, then the
// rows changed since the last call. Leaves the glyph texture bound.
void UiRenderer::UploadGlyphs() {
    const int size = glyphs_.Size();
    glBindTexture(GL_TEXTURE_2D, glyphTexture_.Id());
    if (glyphTextureSize_ != size) {
        // New, or the atlas has grown: the picture is remade at its new size.
        glyphTextureSize_ = size;
        // One byte a pixel, read as white with that coverage: the shader samples it like any
        // other picture, at a quarter of an RGBA copy's memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // Red, green and blue read as one and alpha as the stored byte, so the shader needs no
        // separate path for text.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        // The storage has a single level, and OpenGL's default minifying filter expects mipmaps;
        // without this the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    int first = 0;
    int count = 0;
    if (!glyphs_.TakeDirtyRows(first, count)) {
        return;
    }
    // Rows are packed without padding, while OpenGL assumes by default that each starts on a
    // multiple of four bytes; a size not divisible by four would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the first byte is row × size: row 10 of a 512-wide atlas starts at
    // byte 5120.
    const size_t offset = static_cast<size_t>(first) * static_cast<size_t>(size);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size, count, GL_RED, GL_UNSIGNED_BYTE,
                    glyphs_.Pixels().data() + offset);
}

void UiRenderer::Draw(UiSystem& ui, TextureCache& textures, RenderTargets& targets, int width,
                      int height) {
    if (!program_.IsValid()) {
        return;
    }
    if (!Build(ui, textures, targets)) {
        // Build() empties both lists first, so this pass starts over and does not add to the stale
        // one.
        Build(ui, textures, targets);
    }
    if (vertices_.empty()) {
        return;
    }
    UploadGlyphs();
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));

    // Items cover one another by draw order alone, so depth plays no part, and without culling a
    // quad flipped by its transform still shows. Depth testing, depth writes and culling are still
    // off on return: code that later clears or uses the depth buffer has to turn the mask back on.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage stays right. Half-transparent over
    // opaque gives 0.5 + 1 × 0.5 = 1; with the colour factors it would be 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    // Uniforms go to the program in use, so Use() has to come before these calls.
    ShaderProgram::Set(screenSize_,
                       glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    ShaderProgram::Set(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const Batch& batch : batches_) {
        if (batch.clipped) {
            // Rounds outwards so that partly covered pixels are kept: x = 10.4 with width 5.2 ends
            // at 15.6 and becomes pixels 10 to 16, a width of 6.
            const int x = static_cast<int>(std::floor(batch.clip.x));
            const int y = static_cast<int>(std::floor(batch.clip.y));
            const int right = static_cast<int>(std::ceil(batch.clip.x + batch.clip.width));
            const int top = static_cast<int>(std::ceil(batch.clip.y + batch.clip.height));
            if (!scissor) {
                glEnable(GL_SCISSOR_TEST);
                scissor = true;
            }
            // glScissor counts from the bottom-left and rejects negative sizes, hence the floor at
            // zero.
            glScissor(x, y, std::max(0, right - x), std::max(0, top - y));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        buffer_.Draw(GL_TRIANGLES, batch.first, batch.count);
    }
    // A scissor left on would also cut off later clears and draws.
    if (scissor) {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_BLEND);
}

}  // namespace Engine
