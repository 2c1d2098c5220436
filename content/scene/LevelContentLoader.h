#pragma once

#include <deque>
#include <filesystem>
#include <vector>

#include "engine/core/Template.h"

namespace Engine {
class AssetRegistry;
}
namespace Game {
class LevelConfig;
}
namespace ZandorTools::LevelManager {
class PrefabLevelData;
}
namespace ZandorTools::LevelManager::Levels::LevelSequences {
class LevelSequenceByWorld;
}

namespace Content {

struct FightData;
struct FighterParts;
class SkinCatalogueLoader;

// Reads levels.json: the level tuning of every level, the worlds (name, icons, sky, levels in
// order) and the reset index. Each level becomes a template-object level whose content holds
// the two fighters (player at −z, computer at +z), built from `parts` when it loads.
//
// Bad content: unknown attacks or skins are dropped with a warning, a level without attacks
// for its opponent keeps the defaults and attacks with nothing (a warning names it), a world
// naming an unknown level skips it, a reset index outside the levels is clamped. The loader
// never stops the game.
class LevelContentLoader {
public:
    struct Result {
        std::vector<Game::LevelConfig*> configs;
        std::vector<ZandorTools::LevelManager::PrefabLevelData*> levels;
        ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld* sequence = nullptr;
        // The level contents; they must outlive every level data that names them.
        std::deque<Engine::Template> templates;
    };

    LevelContentLoader() = delete;

    // `parts` is read when a level's content is built, so it must outlive the levels.
    static void Load(const std::filesystem::path& file, Engine::AssetRegistry& registry,
                     const FightData& fight, const FighterParts& parts, Result& out);
};

}  // namespace Content
