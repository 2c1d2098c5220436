/*
 * Turns characters into metrics and coverage bitmaps by reading TrueType faces with stb_truetype.
 * Two process-wide maps keyed by path own the data: one holds parsed faces, the other the Font
 * objects, which only point at faces and so can share the fallback. Apart from kerning and an
 * ASCII shortcut, a character query goes through Resolve, which picks a face and a glyph index; a
 * null face selects the built-in fixed proportions. Real metrics are font units times emScale
 * times the requested size. Loading and kerning fill shared caches without a lock, so calls must
 * come from one thread at a time.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/storage/MappedFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Engine {

struct Font::Face {
    std::string path;
    // The face's file, mapped: stb_truetype reads glyphs straight from it.
    MappedFile data;
    // stb_truetype keeps a pointer to the font bytes in here, so data must stay mapped for as long
    // as info is used.
    stbtt_fontinfo info{};
    // Set only once the file is mapped and parsed. Until then the metrics below are zero, so
    // readers test this first.
    bool ok = false;
    // Em scale per unit of size.
    float emScale = 0.0f;
    int ascent = 0;
    // In font units and normally negative, as it lies below the baseline; Font::Descent flips the
    // sign.
    int descent = 0;
    int lineGap = 0;
    // Glyph index per ASCII code, where 0 means that the face lacks the character.
    std::array<int, 128> asciiGlyph{};
    std::array<int, 128> asciiAdvance{};
    // Kerning of ASCII pairs in font units, filled on demand (kUnknown until asked).
    mutable std::vector<int16_t> asciiKern;

    // Reserved as the "not asked yet" mark. Kerning clamps real values to -32767..32767, so none
    // can be mistaken for it.
    static constexpr int16_t kUnknown = std::numeric_limits<int16_t>::min();

    int Advance(int glyph) const {
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        return advance;
    }
};

namespace {

constexpr float FixedAdvance = 0.6f;
constexpr float FixedAscent = 0.8f;
constexpr float FixedDescent = 0.2f;

// Entries are never erased and each face sits behind its own pointer, so the raw pointers that
// fonts keep stay valid as the map grows.
std::map<std::string, std::unique_ptr<Font::Face>>& Faces() {
    static std::map<std::string, std::unique_ptr<Font::Face>> faces;
    return faces;
}

// A face that fails to load is cached as well, with ok false, so a bad path is tried and logged
// only once.
Font::Face& LoadFace(const std::string& path) {
    auto& faces = Faces();
    if (auto it = faces.find(path); it != faces.end()) {
        return *it->second;
    }
    auto face = std::make_unique<Font::Face>();
    face->path = path;
    face->data = MappedFile(path);
    if (face->data.Valid() &&
        stbtt_InitFont(&face->info, face->data.Data(),
                       stbtt_GetFontOffsetForIndex(face->data.Data(), 0)) != 0) {
        face->ok = true;
        // One over the units per em. With 2048 units per em, an advance of 1024 at size 16 becomes
        // 1024 / 2048 * 16 = 8.
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        for (int c = 0; c < 128; ++c) {
            face->asciiGlyph[static_cast<size_t>(c)] = stbtt_FindGlyphIndex(&face->info, c);
            face->asciiAdvance[static_cast<size_t>(c)] =
                face->Advance(face->asciiGlyph[static_cast<size_t>(c)]);
        }
    } else {
        face->data = MappedFile();
        Log::Warning("Font: cannot read '" + path + "'; using fixed-advance metrics");
    }
    // Taken before the move, which leaves the local pointer null; the face itself stays where it
    // is.
    Font::Face& ref = *face;
    faces.emplace(path, std::move(face));
    return ref;
}

Font::Face& FallbackFace() {
    static Font::Face* fallback = nullptr;
    if (fallback == nullptr) {
        fallback = &LoadFace(Font::FallbackPath);
    }
    return *fallback;
}

// Characters without ink. They get no box or bitmap and never cause the fallback face to be
// loaded.
bool IsBlank(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || c == '\n' || c == '\r';
}

bool IsWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

std::map<std::string, std::unique_ptr<Font>>& Fonts() {
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

const Font& Font::Load(const std::string& path) {
    auto& fonts = Fonts();
    if (auto it = fonts.find(path); it != fonts.end()) {
        return *it->second;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Font> font(new Font());
    font->primary_ = &LoadFace(path);
    Font& ref = *font;
    fonts.emplace(path, std::move(font));
    return ref;
}

const Font& Font::Default() {
    static Font* font = nullptr;
    if (font == nullptr) {
        // Casting away const is allowed because Load created the object as non-const. The bold
        // link goes onto the cached object, so Load(DefaultPath) returns the same font with it.
        font = const_cast<Font*>(&Load(DefaultPath));
        font->bold_ = &Load(DefaultBoldPath);
    }
    return *font;
}

const Font& Font::DefaultBold() {
    return Default().Bold();
}

const std::string& Font::Path() const {
    return primary_->path;
}

bool Font::UsesFixedMetrics() const {
    return !primary_->ok;
}

// Tries the primary face, then the fallback, then the primary's glyph 0. Null comes back only when
// the primary is unreadable and the fallback gave nothing. The glyph is written on every path.
const Font::Face* Font::Resolve(uint32_t codepoint, int& glyph) const {
    const Face& primary = *primary_;
    if (primary.ok) {
        glyph = codepoint < 128 ? primary.asciiGlyph[codepoint]
                                : stbtt_FindGlyphIndex(&primary.info, static_cast<int>(codepoint));
        if (glyph != 0) {
            return &primary;
        }
    }
    // ASCII and blanks never reach the fallback. With an unreadable primary, 'A' at size 10
    // therefore measures 6 whether or not the fallback file exists.
    if (codepoint >= 128 && !IsBlank(codepoint)) {
        const Face& fallback = FallbackFace();
        if (fallback.ok) {
            glyph = stbtt_FindGlyphIndex(&fallback.info, static_cast<int>(codepoint));
            if (glyph != 0) {
                return &fallback;
            }
        }
    }
    if (primary.ok) {
        // The primary face's "missing glyph" box.
        glyph = 0;
        return &primary;
    }
    glyph = 0;
    return nullptr;
}

float Font::Ascent(float size) const {
    const Face& f = *primary_;
    return f.ok ? static_cast<float>(f.ascent) * f.emScale * size : FixedAscent * size;
}

float Font::Descent(float size) const {
    const Face& f = *primary_;
    return f.ok ? static_cast<float>(-f.descent) * f.emScale * size : FixedDescent * size;
}

float Font::LineGap(float size) const {
    const Face& f = *primary_;
    return f.ok ? static_cast<float>(f.lineGap) * f.emScale * size : 0.0f;
}

float Font::LineHeight(float size) const {
    return Ascent(size) + Descent(size) + LineGap(size);
}

float Font::Advance(uint32_t codepoint, float size) const {
    // Glyph 0 is left to Resolve, which settles on the primary's missing-glyph box for ASCII.
    if (codepoint < 128 && primary_->ok && primary_->asciiGlyph[codepoint] != 0) {
        return static_cast<float>(primary_->asciiAdvance[codepoint]) * primary_->emScale * size;
    }
    int glyph = 0;
    const Face* face = Resolve(codepoint, glyph);
    if (face == nullptr) {
        return (IsWide(codepoint) ? 1.0f : FixedAdvance) * size;
    }
    return static_cast<float>(face->Advance(glyph)) * face->emScale * size;
}

// Covers ASCII pairs of the primary face only; anything else gets 0. The pair 'A' (65), 'V' (86)
// is stored at 65 * 128 + 86 = 8406.
float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    const Face& f = *primary_;
    if (!f.ok || left >= 128 || right >= 128) {
        return 0.0f;
    }
    if (f.asciiKern.empty()) {
        f.asciiKern.assign(128 * 128, Face::kUnknown);
    }
    int16_t& entry = f.asciiKern[left * 128 + right];
    if (entry == Face::kUnknown) {
        const int kern =
            stbtt_GetGlyphKernAdvance(&f.info, f.asciiGlyph[left], f.asciiGlyph[right]);
        entry = static_cast<int16_t>(std::clamp(kern, -32767, 32767));
    }
    return static_cast<float>(entry) * f.emScale * size;
}

bool Font::IsWideCharacter(uint32_t codepoint) {
    return IsWide(codepoint);
}

bool Font::HasGlyph(uint32_t codepoint) const {
    int glyph = 0;
    const Face* face = Resolve(codepoint, glyph);
    // The face alone proves nothing, since Resolve also returns the primary with glyph 0 for a
    // character nobody has.
    return face != nullptr && glyph != 0;
}

Rect Font::GlyphBox(uint32_t codepoint, float size) const {
    if (IsBlank(codepoint)) {
        return {};
    }
    int glyph = 0;
    const Face* face = Resolve(codepoint, glyph);
    if (face == nullptr) {
        const float advance = (IsWide(codepoint) ? 1.0f : FixedAdvance) * size;
        return {advance * 0.1f, 0.0f, advance * 0.8f, FixedAscent * size * 0.9f};
    }
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (stbtt_GetGlyphBox(&face->info, glyph, &x0, &y0, &x1, &y1) == 0) {
        return {};
    }
    const float s = face->emScale * size;
    return {static_cast<float>(x0) * s, static_cast<float>(y0) * s, static_cast<float>(x1 - x0) * s,
            static_cast<float>(y1 - y0) * s};
}

bool Font::Rasterize(uint32_t codepoint, float pixelSize, GlyphBitmap& out) const {
    // Cleared first, so a false return leaves no pixels from an earlier call.
    out = GlyphBitmap{};
    if (IsBlank(codepoint) || !std::isfinite(pixelSize) || pixelSize <= 0.0f ||
        pixelSize > 4096.0f) {
        return false;
    }
    int glyph = 0;
    const Face* face = Resolve(codepoint, glyph);
    if (face == nullptr) {
        // A hollow box where no face can draw the character.
        const Rect box = GlyphBox(codepoint, pixelSize);
        // Kept to at least one pixel: at pixelSize 1 a narrow box is 0.48 wide and would round to
        // 0.
        out.width = std::max(1, static_cast<int>(std::lround(box.width)));
        out.height = std::max(1, static_cast<int>(std::lround(box.height)));
        out.left = static_cast<int>(std::lround(box.x));
        out.top = out.height;
        out.alpha.assign(static_cast<size_t>(out.width * out.height), 0);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                if (x == 0 || y == 0 || x == out.width - 1 || y == out.height - 1) {
                    out.alpha[static_cast<size_t>(y * out.width + x)] = 255;
                }
            }
        }
        return true;
    }
    const float scale = face->emScale * pixelSize;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // These coordinates run downwards from the baseline, so y0 is negative for ink above it. With
    // y0 = -12 and y1 = 3 the bitmap is 15 rows high and its top is 12.
    stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = -y0;
    out.alpha.assign(static_cast<size_t>(out.width * out.height), 0);
    stbtt_MakeGlyphBitmap(&face->info, out.alpha.data(), out.width, out.height, out.width, scale,
                          scale, glyph);
    return true;
}

}  // namespace Engine
