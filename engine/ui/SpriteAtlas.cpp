/*
 * Packs named sprites into fixed-size pages and draws a built-in set at construction. Adding a
 * sprite reserves its region at once; raw pixels are copied immediately, while a painter is queued
 * and rendered when pages are next asked for. The accessors that hand out pages therefore flush
 * the queue first, and internal code uses a lookup that does not. Sprites are held through unique
 * pointers, so their addresses stay valid as more are added.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/ui/SdfPainter.h"
#include "engine/ui/SdfShape.h"

namespace Engine {

namespace {

// Empty pixels reserved to the right of and below each sprite, which keep neighbours apart. A 64
// by 64 sprite takes 66 by 66.
constexpr int Padding = 2;

// Short names for the drawing vocabulary the built-ins below are written in.
using Sdf = SdfShape::Sdf;
using Painter = SdfPainter;
constexpr auto Circle = &SdfShape::Circle;
constexpr auto Box = &SdfShape::Box;
constexpr auto Segment = &SdfShape::Segment;
constexpr auto Ring = &SdfShape::Ring;
constexpr auto Polygon = &SdfShape::Polygon;
constexpr auto Rotate = &SdfShape::Rotate;
constexpr auto Star = &SdfShape::Star;

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

float Speaker(glm::vec2 p) {
    // Static, so the corner list is built on the first call and not again for each pixel.
    static const std::vector<glm::vec2> body = {{10, 24}, {20, 24}, {32, 13},
                                                {32, 51}, {20, 40}, {10, 40}};
    return Polygon(p, body);
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
    // Runs before a caller can add anything, so the built-ins take the first indices.
    AddBuiltIns();
}

SpriteAtlas::~SpriteAtlas() = default;

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it != byName_.end() ? it->second : nullptr;
}

const Sprite* SpriteAtlas::Get(std::string_view name) {
    const Sprite* sprite = Find(name);
    // Each missing name is remembered, so a lookup repeated every frame logs one warning rather
    // than a stream of them.
    if (sprite == nullptr && reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        Log::Warning("SpriteAtlas: no sprite named '" + std::string(name) + "'");
    }
    return sprite;
}

const Sprite* SpriteAtlas::At(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= sprites_.size()) {
        return nullptr;
    }
    return sprites_[static_cast<size_t>(index)].get();
}

const SpriteAtlas::Page* SpriteAtlas::FindPage(TextureHandle texture) const {
    // The caller may read the pixels, so queued painters are rendered first.
    PaintPending();
    return FindPageOf(texture);
}

const SpriteAtlas::Page* SpriteAtlas::FindPageOf(TextureHandle texture) const {
    for (const auto& page : pages_) {
        if (page->texture == texture) {
            return page.get();
        }
    }
    return nullptr;
}

// Shelf packing: sprites go left to right on a shelf as tall as its tallest entry, and a new shelf
// starts below when the width runs out. Positions count from the top of the page. Earlier pages
// are tried first, and a new page is opened when none has room.
bool SpriteAtlas::Allocate(int width, int height, Page*& page, int& x, int& y) {
    const int w = width + Padding;
    const int h = height + Padding;
    for (auto& candidate : pages_) {
        Page& p = *candidate;
        // Closes the full shelf. On a page 100 wide, a second 66-wide cell does not fit after the
        // first, so it starts at x = 0, 66 further down if the first was 66 high.
        if (p.shelfX + w > p.width) {
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h <= p.height && p.shelfX + w <= p.width) {
            page = &p;
            x = p.shelfX;
            y = p.shelfY;
            p.shelfX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
    }
    auto fresh = std::make_unique<Page>();
    fresh->texture = TextureHandle::Allocate();
    fresh->width = PageSize;
    fresh->height = PageSize;
    // Zeroed pixels make the padding and unused areas transparent.
    fresh->rgba.assign(static_cast<size_t>(PageSize * PageSize * 4), 0);
    pages_.push_back(std::move(fresh));
    Page& p = *pages_.back();
    page = &p;
    x = 0;
    y = 0;
    // No fit check is needed here, because Place has already refused sizes that exceed an empty
    // page with padding.
    p.shelfX = w;
    p.shelfHeight = h;
    return true;
}

// Finds or reserves the region for a sprite and reports its page, without writing pixels. Returns
// null, leaving page untouched, when the size is refused.
Sprite* SpriteAtlas::Place(std::string name, int width, int height, glm::vec4 border, Page*& page) {
    if (width <= 0 || height <= 0 || width + Padding > PageSize || height + Padding > PageSize) {
        Log::Error("SpriteAtlas: refused sprite '" + name + "' (size " + std::to_string(width) +
                   " x " + std::to_string(height) + ")");
        return nullptr;
    }
    // A name reused with another size falls through to a new region and index. The name then leads
    // to the new sprite, while the old one stays in the list, so pointers to it remain valid.
    if (Sprite* existing = const_cast<Sprite*>(Find(name));
        existing != nullptr && static_cast<int>(existing->pixelRect.width) == width &&
        static_cast<int>(existing->pixelRect.height) == height) {
        // Same size: the new pixels go in place, and any painting still due for it is dropped.
        std::erase_if(pending_,
                      [existing](const PendingPaint& due) { return due.sprite == existing; });
        page = const_cast<Page*>(FindPageOf(existing->texture));
        existing->border = border;
        return existing;
    }
    int x = 0;
    int top = 0;
    Allocate(width, height, page, x, top);
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->index = static_cast<int>(sprites_.size());
    sprite->texture = page->texture;
    const float pageW = static_cast<float>(page->width);
    const float pageH = static_cast<float>(page->height);
    // Allocate counts from the top but the sprite's rectangle from the bottom: on a page 256 high,
    // top 66 and height 32 give 256 - 98 = 158.
    const float bottom = pageH - static_cast<float>(top + height);
    sprite->pixelRect = {static_cast<float>(x), bottom, static_cast<float>(width),
                         static_cast<float>(height)};
    sprite->uv = {static_cast<float>(x) / pageW, bottom / pageH, static_cast<float>(width) / pageW,
                  static_cast<float>(height) / pageH};
    sprite->border = border;
    Sprite* raw = sprite.get();
    sprites_.push_back(std::move(sprite));
    // The name is moved from last, after the sprite has taken its copy.
    byName_[std::move(name)] = raw;
    return raw;
}

void SpriteAtlas::Blit(const Sprite& sprite, Page& page, std::span<const uint8_t> rgba) const {
    const int width = static_cast<int>(sprite.pixelRect.width);
    const int height = static_cast<int>(sprite.pixelRect.height);
    const int x0 = static_cast<int>(sprite.pixelRect.x);
    // Turns the bottom-based position back into a row from the top: 256 - 158 - 32 = 66. Source
    // and page rows both run top first, so they are copied in order without flipping.
    const int top = page.height - static_cast<int>(sprite.pixelRect.y) - height;
    for (int row = 0; row < height; ++row) {
        std::copy_n(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * width * 4), width * 4,
            page.rgba.begin() + static_cast<std::ptrdiff_t>(((top + row) * page.width + x0) * 4));
    }
    // Goes up with each copy, so a changed page can be told from an unchanged one.
    ++page.version;
}

const Sprite* SpriteAtlas::Add(std::string name, int width, int height,
                               std::span<const uint8_t> rgba, glm::vec4 border) {
    // The copy reads width * height * 4 bytes, so the span must match exactly; 4 by 4 needs 64.
    // Negative sizes count as 0 here and are refused in Place.
    if (rgba.size() !=
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4) {
        Log::Error("SpriteAtlas: refused sprite '" + name + "' (size " + std::to_string(width) +
                   " x " + std::to_string(height) + ", " + std::to_string(rgba.size()) + " bytes)");
        return nullptr;
    }
    Page* page = nullptr;
    // Place drops a queued painter for the same sprite before these pixels are written, so the
    // latest call wins.
    Sprite* sprite = Place(std::move(name), width, height, border, page);
    if (sprite != nullptr && page != nullptr) {
        Blit(*sprite, *page, rgba);
    }
    return sprite;
}

const Sprite* SpriteAtlas::Add(std::string name, SdfPainter painter, glm::vec4 border) {
    Page* page = nullptr;
    Sprite* sprite = Place(std::move(name), painter.Width(), painter.Height(), border, page);
    if (sprite != nullptr) {
        // Queued after Place, which would otherwise remove this very entry when a sprite of the
        // same size is replaced.
        pending_.push_back({sprite, std::move(painter)});
    }
    return sprite;
}

void SpriteAtlas::PaintPending() const {
    // Painting may not add sprites, so the list cannot grow under the loop.
    for (const PendingPaint& due : pending_) {
        // FindPage would call back into this function while the queue is still full and recurse
        // without end, hence the plain lookup. The bytes from Rgba() live until the copy returns.
        if (Page* page = const_cast<Page*>(FindPageOf(due.sprite->texture)); page != nullptr) {
            Blit(*due.sprite, *page, due.painter.Rgba());
        }
    }
    // Cleared after the loop, so each painter is rendered once and later calls cost almost
    // nothing.
    pending_.clear();
}

const std::vector<std::unique_ptr<SpriteAtlas::Page>>& SpriteAtlas::Pages() const {
    PaintPending();
    return pages_;
}

// The order of the blocks fixes the sprite indices: white is 0, panel 1 and icon_check 9. A sprite
// inserted in the middle shifts those after it. Nothing is rendered here; the painters are only
// queued.
void SpriteAtlas::AddBuiltIns() {
    const auto add = [this](const char* name, Painter& painter, int w, int h,
                            glm::vec4 border = glm::vec4(0.0f)) {
        ENGINE_ASSERT(painter.Width() == w && painter.Height() == h, "built-in sprite size");
        // Moves the painter out, so each sprite needs a fresh one.
        Add(name, std::move(painter), border);
    };
    {
        Painter p(4, 4);
        // A constant distance of -1 gives full coverage at each pixel.
        p.Paint([](glm::vec2) { return -1.0f; }, White);
        add("white", p, 4, 4, glm::vec4(1.0f));
    }
    {
        Painter p(64, 64);
        p.Paint([](glm::vec2 q) { return Box(q, {32, 32}, {32, 32}, 16); }, White);
        // The border of 20 exceeds the corner radius of 16, so the curves stay inside the fixed
        // corners and the 24 pixels between them can stretch.
        add("panel", p, 64, 64, glm::vec4(20.0f));
    }
    {
        Painter p(32, 32);
        p.Paint([](glm::vec2 q) { return Box(q, {16, 16}, {16, 16}, 8); }, White);
        add("panel_small", p, 32, 32, glm::vec4(10.0f));
    }
    {
        Painter p(64, 64);
        p.Paint(
            [](glm::vec2 q) {
                // The absolute value turns the filled box into a band 2 pixels to each side of its
                // edge. With a half-size of 30, the band ends at 32, the picture's edge.
                return std::fabs(Box(q, {32, 32}, {30, 30}, 14)) - 2.0f;
            },
            White);
        add("panel_outline", p, 64, 64, glm::vec4(20.0f));
    }
    {
        Painter p(64, 64);
        // Half a pixel short of the edge, so the antialiased rim fades to 0 at radius 32.
        p.Paint([](glm::vec2 q) { return Circle(q, {32, 32}, 31.5f); }, White);
        add("circle", p, 64, 64);
    }
    {
        Painter p(64, 64);
        p.Paint([](glm::vec2 q) { return Ring(q, {32, 32}, 28, 6); }, White);
        add("ring", p, 64, 64);
    }
    {
        Painter p(64, 64);
        p.PaintAlpha(
            [](glm::vec2 q) {
                const float d = Box(q, {32, 32}, {16, 16}, 8);
                // Alpha is 0.6 inside the box and falls in a straight line to 0 at 16 pixels out,
                // with 0.3 at 8. The box edge lies 16 pixels from the picture's edge, so the fade
                // ends there.
                return 0.6f * (1.0f - std::clamp(d / 16.0f, 0.0f, 1.0f));
            },
            Color{0, 0, 0, 1});
        add("shadow", p, 64, 64, glm::vec4(24.0f));
    }
    {
        Painter p(8, 64);
        p.PaintAlpha([](glm::vec2 q) { return q.y / 64.0f; }, White);
        add("gradient", p, 8, 64);
    }
    {
        Painter p(48, 48);
        p.Paint([](glm::vec2 q) { return Circle(q, {24, 24}, 22); }, Color{0.9f, 0.15f, 0.15f});
        // Spans radius 19.5 to 22.5 and so covers the rim of the disc painted before it.
        p.Paint([](glm::vec2 q) { return Ring(q, {24, 24}, 21, 3); }, White);
        add("badge", p, 48, 48);
    }
    struct Icon {
        const char* name;
        Sdf shape;
    };
    // Shapes are unions with std::min and cut-outs with std::max of a negated distance, on a 64 by
    // 64 grid with y up.
    const Icon icons[] = {
        {"icon_check",
         [](glm::vec2 q) {
             return std::min(Segment(q, {14, 33}, {26, 20}, 8), Segment(q, {26, 20}, {50, 45}, 8));
         }},
        {"icon_cross",
         [](glm::vec2 q) {
             return std::min(Segment(q, {18, 18}, {46, 46}, 8), Segment(q, {18, 46}, {46, 18}, 8));
         }},
        {"icon_play",
         [](glm::vec2 q) {
             return Polygon(q, {{22, 12}, {52, 32}, {22, 52}});
         }},
        {"icon_star",
         [](glm::vec2 q) {
             // Centred at y = 30 because the star reaches 29 up but only about 23.5 down, which
             // places it between 6.5 and 59.
             return Polygon(q, Star({32, 30}, 29, 12));
         }},
        {"icon_heart",
         [](glm::vec2 q) {
             return std::min({Circle(q, {22, 40}, 13), Circle(q, {42, 40}, 13),
                              Polygon(q, {{10.4f, 35}, {32, 8}, {53.6f, 35}})});
         }},
        {"icon_coin",
         [](glm::vec2 q) {
             // Cuts a groove from radius 18.5 to 21.5 into the disc.
             return std::max(Circle(q, {32, 32}, 28), -Ring(q, {32, 32}, 20, 3));
         }},
        {"icon_key",
         [](glm::vec2 q) {
             return std::min({Ring(q, {18, 32}, 10, 6), Segment(q, {28, 32}, {56, 32}, 6),
                              Segment(q, {46, 32}, {46, 22}, 5),
                              Segment(q, {54, 32}, {54, 24}, 5)});
         }},
        {"icon_lock",
         [](glm::vec2 q) {
             const float body = std::max(Box(q, {32, 22}, {19, 15}, 4), -Circle(q, {32, 24}, 4));
             const float shackle = std::min(
                 std::max(Ring(q, {32, 40}, 11, 6), 37.0f - q.y),
                 std::min(Segment(q, {21, 38}, {21, 32}, 6), Segment(q, {43, 38}, {43, 32}, 6)));
             return std::min(body, shackle);
         }},
        {"icon_gift",
         [](glm::vec2 q) {
             const float box =
                 std::min(Box(q, {32, 22}, {21, 14}, 2), Box(q, {32, 41}, {25, 5}, 2));
             const float bow = std::min(Ring(q, {25, 51}, 5, 3), Ring(q, {39, 51}, 5, 3));
             // The ribbon slot is cut before the bow is joined; the other way round it would cut
             // into the bow's loops.
             return std::min(std::max(box, -Box(q, {32, 32}, {3, 20}, 0)), bow);
         }},
        {"icon_settings",
         [](glm::vec2 q) {
             float d = Circle(q, {32, 32}, 19);
             for (int i = 0; i < 8; ++i) {
                 const glm::vec2 local =
                     Rotate(q - glm::vec2(32, 32), -static_cast<float>(i) * 0.78539816f);
                 d = std::min(d, Box(local, {0, 22}, {5, 6}, 1.5f));
             }
             return std::max(d, -Circle(q, {32, 32}, 8));
         }},
        {"icon_sound",
         [](glm::vec2 q) {
             // The limits on x keep just the right-hand arcs of the rings, clear of the speaker
             // body that ends at 32.
             const float waves = std::min(std::max(Ring(q, {32, 32}, 12, 4), 37.0f - q.x),
                                          std::max(Ring(q, {32, 32}, 21, 4), 39.0f - q.x));
             return std::min(Speaker(q), waves);
         }},
        {"icon_mute",
         [](glm::vec2 q) {
             return std::min({Speaker(q), Segment(q, {40, 24}, {54, 40}, 5),
                              Segment(q, {40, 40}, {54, 24}, 5)});
         }},
        {"icon_vibrate",
         [](glm::vec2 q) {
             const float phone = std::fabs(Box(q, {32, 32}, {11, 19}, 4)) - 2.5f;
             const float left =
                 std::min(Segment(q, {13, 22}, {8, 32}, 3), Segment(q, {8, 32}, {13, 42}, 3));
             const float right =
                 std::min(Segment(q, {51, 22}, {56, 32}, 3), Segment(q, {56, 32}, {51, 42}, 3));
             return std::min({phone, left, right});
         }},
        {"icon_arrow",
         [](glm::vec2 q) {
             // The shaft runs on to x = 42, so its round cap is hidden inside the head, which
             // starts at 36.
             return std::min(Segment(q, {10, 32}, {42, 32}, 8),
                             Polygon(q, {{36, 14}, {56, 32}, {36, 50}}));
         }},
        {"icon_home",
         [](glm::vec2 q) {
             const float roof = Polygon(q, {{6, 32}, {32, 56}, {58, 32}});
             const float body = Box(q, {32, 20}, {17, 13}, 1);
             // The door reaches down to y = 6, below the body's edge at 7, so it is open at the
             // bottom.
             return std::max(std::min(roof, body), -Box(q, {32, 13}, {5, 7}, 1));
         }},
        {"icon_video",
         [](glm::vec2 q) {
             return std::min(Box(q, {25, 32}, {17, 13}, 4),
                             Polygon(q, {{40, 32}, {58, 20}, {58, 44}}));
         }},
        {"icon_shop",
         [](glm::vec2 q) {
             return std::min(Box(q, {32, 24}, {19, 17}, 3),
                             std::max(Ring(q, {32, 42}, 9, 4), 40.0f - q.y));
         }},
        {"icon_chest",
         [](glm::vec2 q) {
             const float box =
                 std::max(Box(q, {32, 28}, {25, 17}, 4), -Box(q, {32, 34}, {26, 1.5f}, 0));
             return std::max(box, -Box(q, {32, 30}, {3, 5}, 1));
         }},
        {"icon_trophy",
         [](glm::vec2 q) {
             const float cup = Polygon(q, {{16, 54}, {48, 54}, {42, 30}, {22, 30}});
             const float handles = std::min(Ring(q, {16, 44}, 7, 4), Ring(q, {48, 44}, 7, 4));
             // The stem spans y = 14 to 30 and so joins the base, which ends at 15, to the bottom
             // of the cup at 30.
             return std::min(
                 {cup, handles, Box(q, {32, 22}, {3, 8}, 0), Box(q, {32, 11}, {13, 4}, 2)});
         }},
        {"icon_skull",
         [](glm::vec2 q) {
             const float head = std::min(Circle(q, {32, 36}, 19), Box(q, {32, 18}, {10, 8}, 3));
             return std::max(head, -std::min(Circle(q, {25, 36}, 5), Circle(q, {39, 36}, 5)));
         }},
        {"icon_hand",
         [](glm::vec2 q) {
             return std::min({Box(q, {32, 20}, {13, 13}, 6), Segment(q, {26, 30}, {26, 54}, 9),
                              Segment(q, {35, 30}, {35, 40}, 8),
                              Segment(q, {42, 28}, {42, 37}, 7)});
         }},
    };
    for (const Icon& icon : icons) {
        Painter p(64, 64);
        // The shape is copied into the painter, which outlives this local array.
        p.Paint(icon.shape, White);
        add(icon.name, p, 64, 64);
    }
    {
        Painter p(64, 64);
        p.Paint([](glm::vec2 q) { return Circle(q, {32, 32}, 30); }, Color{0.86f, 0.2f, 0.2f});
        // A second layer is needed because a layer has one colour; it must come after the disc to
        // lie on top.
        p.Paint(
            [](glm::vec2 q) {
                return std::min(Segment(q, {22, 22}, {42, 42}, 7),
                                Segment(q, {22, 42}, {42, 22}, 7));
            },
            White);
        add("error", p, 64, 64);
    }
    {
        Painter p(64, 64);
        p.Paint(
            [](glm::vec2 q) {
                // Subtracting 1 grows the triangle by a pixel and rounds its corners.
                return Polygon(q, {{4, 6}, {60, 6}, {32, 60}}) - 1.0f;
            },
            Color{1.0f, 0.75f, 0.1f});
        p.Paint(
            [](glm::vec2 q) {
                // The bar ends at 22.5 with its cap and the dot begins at 20, which leaves a gap
                // of 2.5 pixels.
                return std::min(Segment(q, {32, 42}, {32, 26}, 7), Circle(q, {32, 16}, 4));
            },
            Color{0.15f, 0.12f, 0.1f});
        add("warning", p, 64, 64);
    }
    {
        Painter p(64, 64);
        p.Paint([](glm::vec2 q) { return Circle(q, {32, 32}, 30); }, Color{0.4f, 0.55f, 0.8f});
        p.Paint(
            [](glm::vec2 q) {
                return std::min(Segment(q, {32, 38}, {32, 16}, 7), Circle(q, {32, 47}, 4));
            },
            White);
        add("log", p, 64, 64);
    }
}

}  // namespace Engine
