/*
 * Keeps an OpenGL copy of pictures held in memory and refreshes it when their version changes.
 * Both For() overloads look up an entry by texture id in one shared map and call Upload() on a
 * miss, which flips the rows and, for smooth textures, builds the mipmap chain with Downsample().
 * level_ and nextLevel_ are scratch buffers reused between uploads. An upload leaves its texture
 * bound while a hit binds nothing, so callers must bind the returned name themselves.
 */
#include "engine/render/gl/TextureCache.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void TextureCache::Create() {
    // Sampled like every default material texture (see Upload), so plain surfaces share their
    // shader set-up.
    Entry white;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    // Upload() widens this single pixel to 2 x 2 and adds a 1 x 1 level below it. The texture is
    // then kept outside the map.
    Upload(white, pixel, 1, 1, true, GL_LINEAR, GL_REPEAT);
    white_ = std::move(white.texture);
}

GLuint TextureCache::For(const Texture& texture) {
    // The first request inserts an empty entry. The test for a missing texture catches it even if
    // the picture's version happens to equal the entry's initial one.
    Entry& entry = entries_[texture.Handle().id];
    if (!entry.texture || entry.version != texture.Version()) {
        entry.version = texture.Version();
        const bool smooth = texture.filter == TextureFilter::Bilinear;
        // Point-filtered textures get a single level, since `smooth` also decides about mipmaps.
        Upload(entry, texture.Pixels().data(), texture.Width(), texture.Height(), smooth,
               smooth ? GL_LINEAR : GL_NEAREST,
               texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return entry.texture.Id();
}

GLuint TextureCache::For(const SpriteAtlas::Page& page) {
    Entry& entry = entries_[page.texture.id];
    if (!entry.texture || entry.version != page.version) {
        entry.version = page.version;
        // Sprites sit side by side: no mipmaps, so no level blends a sprite with its neighbours.
        Upload(entry, page.rgba.data(), page.width, page.height, false, GL_LINEAR,
               GL_CLAMP_TO_EDGE);
    }
    return entry.texture.Id();
}

void TextureCache::Upload(Entry& entry, const uint8_t* rgba, int width, int height, bool mipmaps,
                          GLint filter, GLint wrap) {
    // The GL name is created once and reused for later versions; glTexImage2D below sets the
    // storage anew, so the size may change.
    if (!entry.texture) {
        entry.texture = GlTexture::Create();
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture.Id());
    // Rows are packed without padding; a larger alignment set elsewhere could skew pictures of odd
    // width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const size_t sourceRow = static_cast<size_t>(width) * 4;
    int levels = 1;
    if (!mipmaps) {
        // Flipped on the way in, a row at a time: no copy of the picture is kept.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        for (int y = 0; y < height; ++y) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            rgba + sourceRow * static_cast<size_t>(height - 1 - y));
        }
    } else {
        // A mipmapped picture of one pixel would have a single level, which a software
        // rasteriser samples with a shader variant of its own; doubled to 2 x 2 it samples like
        // the rest.
        const int levelWidth0 = std::max(width, 2);
        const int levelHeight0 = std::max(height, 2);
        const size_t row = static_cast<size_t>(levelWidth0) * 4;
        level_.resize(row * static_cast<size_t>(levelHeight0));
        for (int y = 0; y < levelHeight0; ++y) {
            // Counts source rows from the last one: with a height of 4, y = 0 reads row 3. With a
            // height of 1, both target rows read row 0.
            const int sourceY = height - 1 - std::min(y, height - 1);
            // A picture at least 2 wide is copied in one pass per row; a width of 1 takes two
            // passes, repeating the pixel. The width is the loop's step and so must be at least 1.
            for (int x = 0; x < levelWidth0; x += width) {
                std::memcpy(
                    level_.data() + row * static_cast<size_t>(y) + static_cast<size_t>(x) * 4,
                    rgba + sourceRow * static_cast<size_t>(sourceY),
                    static_cast<size_t>(std::min(width, levelWidth0 - x)) * 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, levelWidth0, levelHeight0, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level_.data());
        int levelWidth = levelWidth0;
        int levelHeight = levelHeight0;
        // Halves down to 1 x 1, rounding down: 5 x 3 is followed by 2 x 1 and 1 x 1, three levels
        // in all. Downsample() needs a target separate from its source, so the two buffers swap
        // roles after each step.
        while (levelWidth > 1 || levelHeight > 1) {
            Downsample(level_, levelWidth, levelHeight, nextLevel_);
            levelWidth = std::max(1, levelWidth / 2);
            levelHeight = std::max(1, levelHeight / 2);
            level_.swap(nextLevel_);
            glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, levelWidth, levelHeight, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level_.data());
            ++levels;
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Limits sampling to the levels that were filled, 0 to 2 in the 5 x 3 example and just 0
    // without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : filter);
}

void TextureCache::Downsample(const std::vector<uint8_t>& source, int width, int height,
                              std::vector<uint8_t>& target) {
    const int targetWidth = std::max(1, width / 2);
    const int targetHeight = std::max(1, height / 2);
    target.resize(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight) * 4);
    // Clamping lets a side of 1 be halved: in a 2 x 1 level the lower row reads the upper one
    // again, so the average stays right.
    auto at = [&](int x, int y, int channel) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(
            source[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                       4 +
                   static_cast<size_t>(channel)]);
    };
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                // Averages a 2 x 2 block per channel. With an odd width such as 5 the target is 2
                // wide and reads columns 0 to 3, so the last column does not contribute.
                const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 44 / 4 = 11.
                // Four times 255 gives 1022 / 4 = 255, which still fits a byte.
                target[(static_cast<size_t>(y) * static_cast<size_t>(targetWidth) +
                        static_cast<size_t>(x)) *
                           4 +
                       static_cast<size_t>(channel)] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
}

}  // namespace Engine
