#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// Encodes pictures as PNG (stb_image_write) and writes them as files. Plain memory in, bytes or
// a file out: no display needed.
class PngWriter {
public:
    PngWriter() = delete;

    // `rgba` holds width × height RGBA8 pixels, rows top first. Empty (with an error logged)
    // for a bad size or a pixel count that does not match.
    static std::string Encode(int width, int height, std::span<const uint8_t> rgba);
    // Encodes and writes the file atomically (see AtomicFile). Returns whether it was written;
    // failures are logged.
    static bool Write(const std::string& path, int width, int height,
                      std::span<const uint8_t> rgba);
};

}  // namespace Engine
