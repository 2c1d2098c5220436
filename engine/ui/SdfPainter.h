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
class SdfPainter {
public:
    SdfPainter(int width, int height);

    void Paint(const SdfShape::Sdf& sdf, Color color);
    // Alpha from a function of the point (soft shapes such as shadows and glows).
    void PaintAlpha(const std::function<float(glm::vec2)>& alpha, Color color);

    // Rows top first, straight alpha.
    std::vector<uint8_t> Rgba() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Over(int row, int x, Color color, float coverage);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace Engine
