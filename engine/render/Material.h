#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/math/Color.h"

namespace Engine {

class Texture;

// Which texture of a material a renderer shows: the material's own, or one of the fighter slots
// that skins fill in (a fighter shares one material over its segments; each segment names the
// slot of the garment it wears).
enum class MaterialSlot : uint8_t {
    Base,
    Body,
    Shirt,
    Pants,
    Shoes,
};

inline constexpr size_t MaterialSlotCount = 5;

// How a surface looks: a colour, optional textures, and whether light shades it. A small value
// type: copy it freely (renderers keep their own copy).
//
// The drawn colour is color × the slot's texture (white without one), shaded by the scene's
// light and ambient unless `unlit`, plus `emission`. A colour alpha below 1 draws the surface
// see-through, after the opaque ones.
//
// Lifetime: textures are not owned; they belong to the TextureLibrary or the AssetRegistry and
// outlive every material that points at them.
struct Material {
    // Default white, opaque.
    Color color = Color::White();
    // The texture of MaterialSlot::Base and of empty slots; none: plain colour.
    const Texture* texture = nullptr;
    // Garment textures by slot (index = MaterialSlot value); Base's entry is unused.
    std::array<const Texture*, MaterialSlotCount> slotTextures{};
    // Texture repeats across the surface (1 = the texture once over each face).
    glm::vec2 textureScale{1.0f, 1.0f};
    // Ignore lights: show the colour as it is (skies, glowing things, markers).
    bool unlit = false;
    // Added to the shaded colour (rgb; alpha unused). Default none.
    Color emission = Color::Clear();

    // The slot's texture if it has one, else `texture` (nullptr: plain colour).
    const Texture* TextureFor(MaterialSlot slot) const;
    void SetSlotTexture(MaterialSlot slot, const Texture* value);
    bool IsTransparent() const { return color.a < 1.0f; }

    static Material Lit(Color color, const Texture* texture = nullptr);
    static Material Unlit(Color color);
};

}  // namespace Engine
