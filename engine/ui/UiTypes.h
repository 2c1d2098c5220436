#pragma once

#include <cstdint>

namespace Engine {

// Where content sits inside a rectangle: text inside its label, children inside a layout group.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Horizontal position of an anchor: 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// Vertical position of an anchor measured from the top: 0 upper, 0.5 middle, 1 lower.
constexpr float VerticalFractionFromTop(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

// An opaque texture for the renderer: a sprite atlas page (see SpriteAtlas) or a texture that
// another module owns (render textures of the shop previews). 0 means "no texture": the item is
// drawn in plain colour.
struct TextureHandle {
    uint32_t id = 0;

    bool IsNone() const { return id == 0; }
    bool operator==(const TextureHandle&) const = default;

    // A new handle, unique in the process (never 0).
    static TextureHandle Allocate();
};

// Insets of a layout group's content from its rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

}  // namespace Engine
