#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/SdfPainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// The game's sprites as named regions of a few RGBA pages, drawn procedurally when the atlas is
// created (the repository carries no image files): rounded panels (nine-sliced), circles,
// rings, a soft shadow, gradients, badges and a set of white icons meant to be tinted.
//
// Built-in names: "white", "panel", "panel_small", "panel_outline", "circle", "ring", "shadow",
// "gradient", "badge", "icon_check", "icon_cross", "icon_play", "icon_star", "icon_heart",
// "icon_coin", "icon_key", "icon_lock", "icon_gift", "icon_settings", "icon_sound",
// "icon_mute", "icon_vibrate", "icon_arrow", "icon_home", "icon_video", "icon_shop",
// "icon_chest", "icon_trophy", "icon_skull", "icon_hand", "error", "warning", "log".
//
// Pages are 512 × 512 RGBA8 (straight alpha), rows stored top row first; sprite uvs have their
// origin at the page's bottom-left. A page's Version() grows whenever sprites are added to it,
// so the renderer knows when to upload it again.
class SpriteAtlas {
public:
    struct Page {
        TextureHandle texture{};
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        uint32_t version = 0;
        // Shelf packing state.
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };

    static constexpr int PageSize = 512;

    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The sprite of that name, or nullptr (no log).
    const Sprite* Find(std::string_view name) const;
    // The same, but a miss logs the warning "SpriteAtlas: no sprite named '<name>'" once per
    // name.
    const Sprite* Get(std::string_view name);
    // By index (`<sprite=N>`), or nullptr when out of range.
    const Sprite* At(int index) const;
    size_t Count() const { return sprites_.size(); }

    // Adds (or replaces the pixels of) a sprite: `rgba` holds width × height pixels, top row
    // first. Sprites larger than a page or with a wrong pixel count are refused with an error
    // (nullptr).
    const Sprite* Add(std::string name, int width, int height, std::span<const uint8_t> rgba,
                      glm::vec4 border = glm::vec4(0.0f));

    // The same for a painted sprite of the painter's size, whose pixels are painted only when a
    // page's pixels are first read (Pages(), FindPage()): the sprite's place and size are known
    // at once, and a run that never draws never paints.
    const Sprite* Add(std::string name, SdfPainter painter, glm::vec4 border = glm::vec4(0.0f));

    // Reading the pages paints every sprite still waiting for its pixels.
    const std::vector<std::unique_ptr<Page>>& Pages() const;
    const Page* FindPage(TextureHandle texture) const;

private:
    struct PendingPaint {
        const Sprite* sprite;
        SdfPainter painter;
    };

    bool Allocate(int width, int height, Page*& page, int& x, int& y);
    // Finds or makes the sprite's region (a same-sized sprite of that name keeps its own) and
    // the page it lies in; null (logged) for a size the atlas refuses.
    Sprite* Place(std::string name, int width, int height, glm::vec4 border, Page*& page);
    void Blit(const Sprite& sprite, Page& page, std::span<const uint8_t> rgba) const;
    void PaintPending() const;
    const Page* FindPageOf(TextureHandle texture) const;
    void AddBuiltIns();

    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    // Looked up by string_view without building a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Sprite*, NameHash, std::equal_to<>> byName_;
    std::set<std::string, std::less<>> reportedMissing_;
    mutable std::vector<PendingPaint> pending_;
};

}  // namespace Engine
