/*
 * Keeps an RGBA8 picture in memory as one flat byte array, four bytes a pixel, row after row.
 * Colours become bytes on the way in and floats on the way out, and each write that is accepted
 * raises the version once. The constructors go through Resize, and Resize through Fill, so the
 * array has its size before a pixel is written and a change of size also shows as a new version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

uint8_t ToByte(float channel) {
    // The finite test comes first because clamp lets NaN through and lround has no defined result
    // for it; NaN and both infinities become 0. A channel of 0.5 gives 127.5, which rounds to 128.
    const float clamped = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

float FromByte(uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

Texture::Texture() : Texture(std::string(), 1, 1) {}

Texture::Texture(std::string name, int width, int height, Color fill)
    : Asset(std::move(name)), handle_(TextureHandle::Allocate()) {
    Resize(width, height, fill);
}

void Texture::Resize(int width, int height, Color fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    Fill(fill);
}

void Texture::Fill(Color color) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        std::copy(rgba, rgba + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ++version_;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Widened to size_t before multiplying, so that large sides do not overflow int. At width 4,
    // pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[at] = ToByte(color.r);
    pixels_[at + 1] = ToByte(color.g);
    pixels_[at + 2] = ToByte(color.b);
    pixels_[at + 3] = ToByte(color.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {FromByte(pixels_[at]), FromByte(pixels_[at + 1]), FromByte(pixels_[at + 2]),
            FromByte(pixels_[at + 3])};
}

bool Texture::SetPixels(std::span<const uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture '" + Name() + "': " + std::to_string(rgba.size()) +
                   " bytes given for " + std::to_string(width_) + " x " + std::to_string(height_) +
                   " pixels; ignored");
        return false;
    }
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
    ++version_;
    return true;
}

}  // namespace Engine
