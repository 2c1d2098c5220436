#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "content/scene/FightData.h"
#include "content/scene/FighterParts.h"
#include "content/scene/LevelContentLoader.h"
#include "content/scene/ProjectileTemplates.h"
#include "content/scene/SkinCatalogueLoader.h"

namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Content {

// Everything the game is authored from, loaded once at start-up: sounds (and the audio manager
// that plays them), the fight's icons, attacks, styles and power-ups, the fighters' animations,
// the skin catalogue, the projectile templates and the levels in their worlds. Data assets
// belong to the running Application's asset registry; the templates belong to this object,
// which must outlive every scene built from it (the app keeps it for the whole run).
class GameContent {
public:
    // Loads `folder` (the content directory). Missing or bad files leave their part empty with
    // error lines; the game still starts. Without `withSoundSamples` (no sound device) the sounds
    // keep their lengths but are not synthesised.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& folder,
                                             bool withSoundSamples = true);

    FightData fight;
    SkinCatalogueLoader::Result skins;
    std::vector<ZandorTools::AudioManager::AudioData*> sounds;
    FighterParts parts;
    LevelContentLoader::Result levels;

private:
    GameContent() = default;

    ProjectileTemplates projectiles_;
};

}  // namespace Content
