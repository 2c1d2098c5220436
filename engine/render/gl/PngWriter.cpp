/*
 * Turns RGBA pixels into PNG bytes in memory and hands them to AtomicFile. Encode signals failure
 * with an empty string, which Write relies on to leave the file alone.
 */
#include "engine/render/gl/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

// Called by stb with pieces of the output; context must be the std::string that Encode passes in.
void Append(void* context, void* data, int size) {
    if (size > 0) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    }
}

}  // namespace

std::string PngWriter::Encode(int width, int height, std::span<const uint8_t> rgba) {
    std::string png;
    // The sides are widened before multiplying, so the product is not formed in int. A 2 x 2
    // picture needs exactly 16 bytes.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("PngWriter: " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + " x " + std::to_string(height) + " RGBA picture");
        return png;
    }
    if (stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("PngWriter: the picture could not be encoded");
        // Drops bytes Append may have gathered, as callers take any content for success.
        png.clear();
    }
    return png;
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      std::span<const uint8_t> rgba) {
    const std::string png = Encode(width, height, rgba);
    if (png.empty()) {
        Log::Error("PngWriter: '" + path + "' not written");
        return false;
    }
    return AtomicFile::WriteAtomically(path, png);
}

}  // namespace Engine
