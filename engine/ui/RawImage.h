#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// Draws a texture that another module owns (a render texture of a camera, a picture made at
// run time) over its rectangle. Without a texture it draws its rectangle in plain colour.
class RawImage final : public Graphic {
public:
    RawImage() = default;

    // Default none.
    TextureHandle Texture() const { return texture_; }
    void Texture(TextureHandle value) { texture_ = value; }
    // The part of the texture shown, in texture coordinates. Default (0, 0, 1, 1).
    Rect UvRect() const { return uvRect_; }
    void UvRect(Rect value) { uvRect_ = value; }

    void PopulateDraw(UiDrawBuilder& builder) const override;

private:
    TextureHandle texture_{};
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
