#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace Engine {

// A typeface for UI text: a TrueType face read with stb_truetype, backed by the CJK fallback
// face for characters it lacks. Sizes are em sizes in whatever unit the caller uses (canvas
// units for layout, screen pixels for rasterising); all metrics scale linearly with them.
//
// Fonts are loaded once per process and live until it ends; a Font pointer never dangles. A
// face whose file is missing or unreadable logs the warning "Font: cannot read '<path>'; using
// fixed-advance metrics" once, and the font then measures every character with a built-in
// fixed advance (0.6 em, 1 em for wide CJK characters; ascent 0.8 em, descent 0.2 em), so
// layout still works headless. The fallback face is read on first need.
class Font {
public:
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        // Pixels from the pen to the bitmap's left edge, and from the baseline up to its top.
        int left = 0;
        int top = 0;
        // Coverage, one byte per pixel, top row first.
        std::vector<uint8_t> alpha;
    };

    // DejaVu Sans (regular and bold), both backed by Droid Sans Fallback.
    static const Font& Default();
    static const Font& DefaultBold();
    // A font from a TrueType file, backed by the default fallback face. Cached by path.
    static const Font& Load(const std::string& path);

    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DefaultBoldPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* FallbackPath =
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const;
    // True when the primary face could not be read (fixed-advance metrics).
    bool UsesFixedMetrics() const;
    // The bold variant (DefaultBold for Default; the font itself otherwise).
    const Font& Bold() const { return bold_ != nullptr ? *bold_ : *this; }

    // Above the baseline, below it (positive) and the extra gap between lines, for an em size.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineGap(float size) const;
    // Ascent + descent + line gap.
    float LineHeight(float size) const;
    // Horizontal advance of one character.
    float Advance(uint32_t codepoint, float size) const;
    // Adjustment between two characters of the same face (usually <= 0).
    float Kerning(uint32_t left, uint32_t right, float size) const;
    // Whether a real face (the primary or the fallback) has the character.
    bool HasGlyph(uint32_t codepoint) const;
    // The character's ink box relative to the pen on the baseline (y up). Empty for blanks.
    Rect GlyphBox(uint32_t codepoint, float size) const;
    // East Asian wide characters (CJK, kana, hangul, full-width forms): lines may break
    // between any two of them.
    static bool IsWideCharacter(uint32_t codepoint);
    // Rasterises the character at `pixelSize` (em in pixels). False for blanks (empty bitmap).
    bool Rasterize(uint32_t codepoint, float pixelSize, GlyphBitmap& out) const;

    struct Face;

private:
    Font();
    const Face* Resolve(uint32_t codepoint, int& glyph) const;

    Face* primary_ = nullptr;
    const Font* bold_ = nullptr;
};

}  // namespace Engine
