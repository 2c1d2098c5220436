/*
 * Turns a graphic's local quads and glyphs into screen-space draw items appended to a list. The
 * Add methods append an empty item, let Place fill in what both kinds share (positions, colour,
 * clip and source), and then set the fields of their own kind. When Place refuses, the new item is
 * removed again, so the list holds only complete items.
 */
#include "engine/ui/UiDrawItem.h"

#include <cmath>

namespace Engine {

bool UiDrawBuilder::Place(UiDrawItem& item, const std::array<glm::vec2, 4>& corners,
                          Color color) const {
    const UiDrawContext& c = *context_;
    color.a *= c.alpha;
    // Written as a negated comparison so that a NaN alpha is dropped along with zero and negative
    // ones.
    if (!(color.a > 0.0f)) {
        return false;
    }
    // Screen-space canvases are affine in x and y: only the matrix's x and y rows matter.
    const glm::mat4& m = c.localToWorld;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = corners[i];
        // With a scale of 2 and a translation of (100, 50), the corner (10, 5) lands at (2 * 10 +
        // 100, 2 * 5 + 50) = (120, 60).
        const float x = m[0][0] * p.x + m[1][0] * p.y + m[3][0];
        const float y = m[0][1] * p.x + m[1][1] * p.y + m[3][1];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return false;
        }
        item.positions[i] = {x, y};
    }
    item.color = color;
    item.clipped = c.clipped;
    item.clip = c.clip;
    item.source = c.source;
    return true;
}

void UiDrawBuilder::AddQuad(const std::array<glm::vec2, 4>& corners,
                            const std::array<glm::vec2, 4>& uvs, Color color,
                            TextureHandle texture) {
    UiDrawItem& item = out_->emplace_back();
    if (!Place(item, corners, color)) {
        out_->pop_back();
        return;
    }
    item.kind = UiDrawKind::Quad;
    item.uvs = uvs;
    item.texture = texture;
}

void UiDrawBuilder::AddQuad(const Rect& local, const Rect& uv, Color color, TextureHandle texture) {
    const glm::vec2 min = local.Min();
    const glm::vec2 max = local.Max();
    const glm::vec2 uvMin = uv.Min();
    const glm::vec2 uvMax = uv.Max();
    // Both lists run lower-left, upper-left, upper-right, lower-right, so each corner keeps its
    // own texture coordinate.
    AddQuad({glm::vec2{min.x, min.y}, glm::vec2{min.x, max.y}, glm::vec2{max.x, max.y},
             glm::vec2{max.x, min.y}},
            {glm::vec2{uvMin.x, uvMin.y}, glm::vec2{uvMin.x, uvMax.y}, glm::vec2{uvMax.x, uvMax.y},
             glm::vec2{uvMax.x, uvMin.y}},
            color, texture);
}

void UiDrawBuilder::AddGlyph(const Rect& local, const Font* font, uint32_t codepoint, float emSize,
                             Color color) {
    UiDrawItem& item = out_->emplace_back();
    const glm::vec2 min = local.Min();
    const glm::vec2 max = local.Max();
    if (!Place(item,
               {glm::vec2{min.x, min.y}, glm::vec2{min.x, max.y}, glm::vec2{max.x, max.y},
                glm::vec2{max.x, min.y}},
               color)) {
        out_->pop_back();
        return;
    }
    item.kind = UiDrawKind::Glyph;
    item.uvs = {glm::vec2{0.0f, 0.0f}, glm::vec2{0.0f, 1.0f}, glm::vec2{1.0f, 1.0f},
                glm::vec2{1.0f, 0.0f}};
    item.font = font;
    item.codepoint = codepoint;
    // An em size of 14 units at 2 pixels per unit gives 28, so the glyph is rasterised at its size
    // on screen.
    item.pixelSize = emSize * context_->pixelsPerUnit;
}

}  // namespace Engine
