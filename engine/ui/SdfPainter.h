#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/SdfShape.h"

namespace Engine {

// Paints signed-distance shapes over each other with coverage antialiasing into a small RGBA
// picture (premultiplied while painting, straight alpha out), ready for SpriteAtlas::Add.
// Pixel centres sit at half-integer coordinates, y up.
//
// Paint and PaintAlpha record their layer; Rgba() renders the layers in order. A painter is
// therefore a cheap description that can be kept (the atlas paints a sprite only once its
// pixels are first needed, so a run without a screen never paints). The shapes are kept by
// value: they must not refer to anything that dies before Rgba() is called.
class SdfPainter {
public:
    SdfPainter(int width, int height);

    void Paint(SdfShape::Sdf sdf, Color color);
    // Alpha from a function of the point (soft shapes such as shadows and glows).
    void PaintAlpha(std::function<float(glm::vec2)> alpha, Color color);

    // The layers rendered: rows top first, straight alpha.
    std::vector<uint8_t> Rgba() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Layer {
        // A signed distance (coverage from the edge) or, for soft layers, the alpha itself.
        std::function<float(glm::vec2)> field;
        bool soft = false;
        Color color;
    };

    int width_;
    int height_;
    std::vector<Layer> layers_;
};

}  // namespace Engine
