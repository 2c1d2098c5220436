#pragma once

#include <filesystem>
#include <vector>

#include "content/scene/FighterParts.h"

namespace Engine {
class AssetRegistry;
}
namespace Game {
class SkinData;
}

namespace Content {

// Reads skins.json: the default and key looks and the catalogue of garments by slot. Texture
// garments (shirts, pants, shoes, body) get a small procedural texture each; 3D garments (hats,
// gloves, belts) become GarmentPieces the fighter factory dresses the fighters with. Every item
// is registered under its authored identifier, so its purchase and equip state survive
// restarts. Bad entries are skipped with a warning naming them; a missing file leaves an empty
// catalogue with an error line.
class SkinCatalogueLoader {
public:
    struct Result {
        Game::SkinData* skinData = nullptr;
        std::vector<GarmentPiece> garments;
    };

    SkinCatalogueLoader() = delete;

    static Result Load(const std::filesystem::path& file, Engine::AssetRegistry& registry);
};

}  // namespace Content
