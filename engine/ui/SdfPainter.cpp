/*
 * Turns a stack of recorded layers into RGBA bytes. The paint calls just append a field and a
 * colour; rendering is one const pass that samples each layer at the pixel centres, blends it over
 * the result so far and then converts to bytes.
 */
#include "engine/ui/SdfPainter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SdfPainter::SdfPainter(int width, int height) : width_(width), height_(height) {}

void SdfPainter::Paint(SdfShape::Sdf sdf, Color color) {
    layers_.push_back({std::move(sdf), false, color});
}

void SdfPainter::PaintAlpha(std::function<float(glm::vec2)> alpha, Color color) {
    layers_.push_back({std::move(alpha), true, color});
}

std::vector<uint8_t> SdfPainter::Rgba() const {
    // Premultiplied while the layers go over each other.
    std::vector<glm::vec4> pixels(static_cast<size_t>(width_ * height_));
    for (const Layer& layer : layers_) {
        for (int row = 0; row < height_; ++row) {
            for (int x = 0; x < width_; ++x) {
                // Row 0 is the top of the picture while y points up, so with a height of 4 it
                // samples y = 3.5.
                const glm::vec2 p{static_cast<float>(x) + 0.5f,
                                  static_cast<float>(height_ - row) - 0.5f};
                const float value = layer.field(p);
                // A distance becomes coverage over a one-pixel band centred on the edge: -0.5
                // gives 1, 0 gives 0.5 and 0.5 gives 0.
                const float coverage = std::clamp(layer.soft ? value : 0.5f - value, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                const float a = layer.color.a * coverage;
                glm::vec4& dst = pixels[static_cast<size_t>(row * width_ + x)];
                dst = glm::vec4(layer.color.r * a, layer.color.g * a, layer.color.b * a, a) +
                      dst * (1.0f - a);
            }
        }
    }
    std::vector<uint8_t> out(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const glm::vec4 c = pixels[i];
        const float a = c.a;
        // Undoes the premultiplication; a pixel with alpha 0 becomes transparent black instead of
        // dividing by zero.
        const glm::vec3 straight = a > 0.0f ? glm::vec3(c) / a : glm::vec3(0.0f);
        const auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        out[i * 4 + 0] = byte(straight.r);
        out[i * 4 + 1] = byte(straight.g);
        out[i * 4 + 2] = byte(straight.b);
        out[i * 4 + 3] = byte(a);
    }
    return out;
}

}  // namespace Engine
