#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "content/scene/FightData.h"

namespace Engine {
class AssetRegistry;
struct Sprite;
}  // namespace Engine
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Content {

// Reads attacks.json and styles.json of a fight content folder into assets of `registry`.
//
// Bad content never stops the game: an unreadable file gives an empty list with an error line;
// an entry without a name, an unknown attack, icon or sound, or a member of the wrong type is
// skipped or defaulted with a warning naming the file and the entry. A style keeps at most four
// attacks (the rest are dropped with a warning); a fighting style whose attack list ends up
// empty is dropped (a style without attacks is a power-up and belongs to the power-up list).
class FightDataLoader {
public:
    using SpriteLookup = std::function<const Engine::Sprite*(std::string_view name)>;
    using SoundLookup = std::function<ZandorTools::AudioManager::AudioData*(std::string_view id)>;

    FightDataLoader() = delete;

    static FightData Load(const std::filesystem::path& folder, Engine::AssetRegistry& registry,
                          const SpriteLookup& sprites, const SoundLookup& sounds);
};

}  // namespace Content
