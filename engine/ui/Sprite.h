#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// A named picture: a region of a sprite atlas page. Owned by its SpriteAtlas and valid as long
// as that atlas lives (the UiSystem's atlas lives as long as the Application).
struct Sprite {
    std::string name;
    // Position in the atlas, for `<sprite=N>` in rich text.
    int index = 0;
    // The atlas page it lies on.
    TextureHandle texture{};
    // Region of the page in pixels (x from the left, y from the bottom).
    Rect pixelRect{};
    // The same as texture coordinates (0..1, origin bottom-left).
    Rect uv{};
    // Nine-slice borders in sprite pixels: left, bottom, right, top. Zero for plain sprites.
    glm::vec4 border{0.0f};
    // Sprite pixels per canvas unit at the canvas's reference pixels per unit (100).
    float pixelsPerUnit = 100.0f;

    glm::vec2 Size() const { return pixelRect.Size(); }
    bool HasBorder() const { return border != glm::vec4(0.0f); }
};

}  // namespace Engine
