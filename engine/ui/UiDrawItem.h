#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

class Font;

enum class UiDrawKind : uint8_t {
    // A textured (or, without texture, plain) quad.
    Quad,
    // One glyph of a text: rasterise `codepoint` of `font` at `pixelSize` and place the bitmap
    // over the quad.
    Glyph,
};

// One thing a canvas draws. A canvas's draw list holds these bottom first: draw them in order.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Quad;
    // Screen pixels (origin bottom-left, y up), in the order lower-left, upper-left, upper-right,
    // lower-right of the source quad. Pieces of radial fills are triangles: their last two
    // corners coincide.
    std::array<glm::vec2, 4> positions{};
    // Texture coordinates of the four corners (Quad; 0..1 over the texture).
    std::array<glm::vec2, 4> uvs{};
    // Quad: the texture the uvs refer to; none draws plain colour.
    TextureHandle texture{};
    // Final colour: the graphic's colour × its tint, alpha × the alpha groups above it.
    Color color = Color::White();
    // Glyph: the font (a face with its fallbacks; the glyph may come from a fallback face).
    const Font* font = nullptr;
    uint32_t codepoint = 0;
    // Glyph: em size in screen pixels.
    float pixelSize = 0.0f;
    // When set, only the part inside `clip` (screen pixels) is visible (RectMask2D ancestors).
    bool clipped = false;
    Rect clip{};
    // The graphic that produced the item.
    ObjectId source{};
};

// What a graphic needs to turn its local geometry into draw items.
struct UiDrawContext {
    glm::mat4 localToWorld{1.0f};
    Rect rect{};
    // Effective alpha of the alpha groups above the graphic.
    float alpha = 1.0f;
    // Screen pixels per canvas unit along the graphic's x axis (canvas scale × transform scale).
    float pixelsPerUnit = 1.0f;
    // Sprite pixels per canvas unit of the canvas (its scaler's; 100 without one).
    float referencePixelsPerUnit = 100.0f;
    bool clipped = false;
    Rect clip{};
    ObjectId source{};
};

// Appends a graphic's items to a draw list, carrying local coordinates to the screen.
class UiDrawBuilder {
public:
    UiDrawBuilder(std::vector<UiDrawItem>& out, const UiDrawContext& context)
        : out_(&out), context_(&context) {}

    const UiDrawContext& Context() const { return *context_; }

    // Corners in the graphic's local space (lower-left, upper-left, upper-right, lower-right).
    // Items whose final alpha is 0 or whose corners are not finite are dropped.
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                 Color color, TextureHandle texture);
    void AddQuad(const Rect& local, const Rect& uv, Color color, TextureHandle texture);
    void AddGlyph(const Rect& local, const Font* font, uint32_t codepoint, float emSize,
                  Color color);

private:
    bool Place(UiDrawItem& item, const std::array<glm::vec2, 4>& corners, Color color) const;

    std::vector<UiDrawItem>* out_;
    const UiDrawContext* context_;
};

}  // namespace Engine
