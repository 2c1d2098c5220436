#include "engine/ui/SdfPainter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SdfPainter::SdfPainter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

void SdfPainter::Paint(const SdfShape::Sdf& sdf, Color color) {
    for (int row = 0; row < height_; ++row) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f,
                              static_cast<float>(height_ - row) - 0.5f};
            const float coverage = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
            Over(row, x, color, coverage);
        }
    }
}

void SdfPainter::PaintAlpha(const std::function<float(glm::vec2)>& alpha, Color color) {
    for (int row = 0; row < height_; ++row) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f,
                              static_cast<float>(height_ - row) - 0.5f};
            Over(row, x, color, std::clamp(alpha(p), 0.0f, 1.0f));
        }
    }
}

std::vector<uint8_t> SdfPainter::Rgba() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4 c = pixels_[i];
        const float a = c.a;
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

void SdfPainter::Over(int row, int x, Color color, float coverage) {
    if (coverage <= 0.0f) {
        return;
    }
    const float a = color.a * coverage;
    glm::vec4& dst = pixels_[static_cast<size_t>(row * width_ + x)];
    dst = glm::vec4(color.r * a, color.g * a, color.b * a, a) + dst * (1.0f - a);
}

}  // namespace Engine
