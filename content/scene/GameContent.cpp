/*
 * Loads the game's content in dependency order: sounds and their manager, then icons, fight data,
 * animations, skins and projectile templates, and finally the levels, which are built from the
 * earlier results. The fight data finds its sounds and sprites through small lookup functions, so
 * those two have to be ready first.
 */
#include "content/scene/GameContent.h"

#include "content/scene/AnimationContentLoader.h"
#include "content/scene/FightDataLoader.h"
#include "content/scene/FightIcons.h"
#include "engine/core/Application.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "zandortools/AudioManager/AudioLibrary.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Content {

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& folder,
                                               bool withSoundSamples) {
    using ZandorTools::AudioManager::AudioLibrary;
    using ZandorTools::AudioManager::AudioManager;
    // The constructor is private, so std::make_unique cannot be used. The object stays at one heap
    // address, which keeps the pointers taken into projectiles_ below valid when the unique_ptr is
    // handed on.
    std::unique_ptr<GameContent> content(new GameContent());
    Engine::Application& app = Engine::Application::Current();
    Engine::AssetRegistry& registry = app.Assets();

    // The audio manager first: everything below looks its sounds up through it.
    content->sounds = AudioLibrary::Load(folder / "sounds", withSoundSamples);
    AudioManager* audio = AudioLibrary::CreateManager(AudioLibrary::ChannelsData(content->sounds));

    Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
    FightIcons::AddTo(atlas);
    content->fight = FightDataLoader::Load(
        folder / "fight", registry, [&atlas](std::string_view name) { return atlas.Get(name); },
        [audio](std::string_view id) {
            // Without a manager each sound lookup yields null instead of failing the load.
            return audio != nullptr ? audio->FindAudioData(id) : nullptr;
        });

    content->parts.controller = AnimationContentLoader::Load(folder / "animations", registry);
    content->skins = SkinCatalogueLoader::Load(folder / "skins" / "skins.json", registry);
    content->parts.skins = content->skins.skinData;
    content->parts.garments = content->skins.garments;
    content->parts.fireball = &content->projectiles_.Fireball();
    content->parts.beam = &content->projectiles_.Beam();
    content->parts.tornado = &content->projectiles_.Tornado();
    content->parts.bomb = &content->projectiles_.Bomb();
    content->parts.weapons = &content->projectiles_.Weapons();
    content->parts.dragon = &content->projectiles_.Dragon();

    // Runs last because it takes the finished fight data and parts.
    LevelContentLoader::Load(folder / "levels" / "levels.json", registry, content->fight,
                             content->parts, content->levels);
    return content;
}

}  // namespace Content
