/*
 * Resolves slot textures with a fallback to the shared one, and builds the two common kinds of
 * material.
 */
#include "engine/render/Material.h"

namespace Engine {

const Texture* Material::TextureFor(MaterialSlot slot) const {
    const auto index = static_cast<size_t>(slot);
    // Base skips the array, so a texture stored in its entry is never returned. The range check
    // covers values cast from outside the enum.
    if (slot != MaterialSlot::Base && index < slotTextures.size() &&
        slotTextures[index] != nullptr) {
        return slotTextures[index];
    }
    return texture;
}

void Material::SetSlotTexture(MaterialSlot slot, const Texture* value) {
    const auto index = static_cast<size_t>(slot);
    if (index < slotTextures.size()) {
        slotTextures[index] = value;
    }
}

Material Material::Lit(Color color, const Texture* texture) {
    Material material;
    material.color = color;
    material.texture = texture;
    return material;
}

Material Material::Unlit(Color color) {
    Material material;
    material.color = color;
    material.unlit = true;
    return material;
}

}  // namespace Engine
