#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlObject.h"
#include "engine/ui/SpriteAtlas.h"

namespace Engine {

// The GL copies of the pictures the renderer samples: material textures and the UI's sprite
// atlas pages, keyed by their handles (unique for the process, so a texture made where an old
// one lived is never mistaken for it). A picture is uploaded when first drawn and again
// whenever its version changes; otherwise a lookup costs one hash probe and allocates nothing.
// Mipmaps are made here on the CPU: the driver's own mipmap generation can cost a software
// rasteriser a shader compile on the first frame.
class TextureCache {
public:
    // Makes the 1 × 1 white texture drawn where no texture is set.
    void Create();
    GLuint White() const { return white_.Id(); }

    GLuint For(const Texture& texture);
    GLuint For(const SpriteAtlas::Page& page);

private:
    struct Entry {
        GlTexture texture;
        uint32_t version = 0;
    };
    // Uploads `rgba` (rows top first, as the engine stores pictures) so that texture
    // coordinates keep their origin at the bottom-left.
    void Upload(Entry& entry, const uint8_t* rgba, int width, int height, bool mipmaps,
                GLint filter, GLint wrap);

    // Halves `source` (width × height RGBA8) into `target` with a 2 × 2 box filter.
    static void Downsample(const std::vector<uint8_t>& source, int width, int height,
                           std::vector<uint8_t>& target);

    GlTexture white_;
    std::unordered_map<uint32_t, Entry> entries_;
    std::vector<uint8_t> level_;
    std::vector<uint8_t> nextLevel_;
};

}  // namespace Engine
