/*
 * Turns levels.json into registered assets: per level a config, a template that builds its two
 * fighters and a level record joining both, then one sequence that groups the levels into worlds.
 * Load works in order of dependence: levels first, because worlds refer to them by id, and the
 * reset index last, because its upper bound is the level count of the finished sequence. A bad
 * value is replaced by a default or the nearest bound, or its entry is left out, so one mistake
 * does not lose the rest of the file. The registry owns the configs, levels, skies and the
 * sequence, and Result only points at them; the templates are owned by Result itself.
 */
#include "content/scene/LevelContentLoader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "content/scene/FightData.h"
#include "content/scene/FighterFactory.h"
#include "content/scene/JsonContentFile.h"
#include "content/scene/KeyCarrier.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Skybox.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "game/Game/Attack.h"
#include "game/Game/Fighter.h"
#include "game/Game/LevelConfig.h"
#include "game/Game/SkinDataObject.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"
#include "zandortools/LevelManager/Levels/PrefabLevel.h"
#include "zandortools/LevelManager/PrefabLevelData.h"

namespace Content {

namespace {

using J = JsonContentFile;
using ZandorTools::LevelManager::PrefabLevelData;
using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
using ZandorTools::LevelManager::Levels::LevelSequences::World;

// Resolves a list of attack names to the attacks in `fight`, keeping the list's order; a name
// written twice gives the same pointer twice. The pointers are borrowed, so they last only as long
// as the attacks that `fight` points to.
std::vector<const Game::Attack*> Attacks(const nlohmann::json& entry, const char* key,
                                         const FightData& fight, const std::string& where) {
    std::vector<const Game::Attack*> attacks;
    const auto list = entry.find(key);
    // An absent list is legal and gives no warning here; the caller decides whether an empty
    // result matters.
    if (list == entry.end()) {
        return attacks;
    }
    if (!list->is_array()) {
        Engine::Log::Warning(where + ": \"" + key + "\" is not a list; none");
        return attacks;
    }
    for (const nlohmann::json& name : *list) {
        // The string test must come first, because `get<std::string>` throws on any other type. A
        // number in the list therefore matches nothing and ends in the unknown-attack warning
        // below.
        const auto it = std::find_if(
            fight.attacks.begin(), fight.attacks.end(), [&](const Game::Attack* attack) {
                return name.is_string() && attack->Name() == name.get<std::string>();
            });
        if (it == fight.attacks.end()) {
            Engine::Log::Warning(where + ": unknown attack " + J::Describe(name) + "; dropped");
            continue;
        }
        attacks.push_back(*it);
    }
    return attacks;
}

// Null has two causes: no name was given, which is silent, or the name is not a registered skin,
// which is warned about. The caller stores null either way.
const Game::SkinDataObject* Skin(const nlohmann::json& entry, const char* key,
                                 const Engine::AssetRegistry& registry, const std::string& where) {
    const std::string name = J::String(entry, key, "", where);
    if (name.empty()) {
        return nullptr;
    }
    const auto* item = registry.Find<Game::SkinDataObject>(name);
    if (item == nullptr) {
        Engine::Log::Warning(where + ": unknown skin \"" + name + "\"; a random one");
    }
    return item;
}

// `entry` must be a JSON object, which Load has checked. Most reads pass the config's current
// value as the fallback, so a member left out of the file keeps the default that LevelConfig gives
// it. The returned pointer is not owning: the registry takes the config at the end.
Game::LevelConfig* ReadConfig(const nlohmann::json& entry, const std::string& id,
                              const FightData& fight, Engine::AssetRegistry& registry) {
    const std::string where = "levels.json level \"" + id + "\"";
    auto config = std::make_unique<Game::LevelConfig>(id);
    config->playerAttacks = Attacks(entry, "playerAttacks", fight, where);
    config->tuto = J::Bool(entry, "tuto", config->tuto, where);
    // Testing the resolved list rather than the JSON also catches a list in which every name was
    // unknown and dropped. Both members must have been read by now.
    if (config->tuto && config->playerAttacks.empty()) {
        // The tutorial plays with the level's own attacks; without any the player has no
        // button and the fight cannot end. The player's style serves instead.
        Engine::Log::Warning(where +
                             ": a tutorial with no \"playerAttacks\"; played as a "
                             "normal level");
        config->tuto = false;
    }
    config->tutoButtonIndex = J::Int(entry, "tutoButtonIndex", config->tutoButtonIndex, where);
    // Valid buttons are 0 to 3: a 3 is kept, while 4 or -1 becomes 0.
    if (config->tutoButtonIndex < 0 || config->tutoButtonIndex >= 4) {
        Engine::Log::Warning(where + ": tutorial button " +
                             std::to_string(config->tutoButtonIndex) + " is not a button; 0");
        config->tutoButtonIndex = 0;
    }
    config->newStyle = J::Bool(entry, "newStyle", config->newStyle, where);
    config->styleName = J::String(entry, "styleName", config->styleName, where);
    config->opponentAttacks = Attacks(entry, "opponentAttacks", fight, where);
    // Only a warning: the level is still built, with an empty attack list.
    if (config->opponentAttacks.empty()) {
        Engine::Log::Warning(where + ": the opponent has no attacks");
    }
    // Sane ranges, so that every fight can end: an opponent that heals, cannot be beaten in a
    // lifetime or attacks without pause is clamped with a line naming the member.
    config->opponentBaseDamage = J::FloatInRange(entry, "opponentBaseDamage",
                                                 config->opponentBaseDamage, 0.0f, 10000.0f, where);
    // The lower bound is 1, not 0, so an opponent starts with some health: a written 0 becomes 1.
    config->opponentHealth =
        J::FloatInRange(entry, "opponentHealth", config->opponentHealth, 1.0f, 1000000.0f, where);
    // Read before the maximum, which uses the result as its lower bound.
    config->opponentMinCD =
        J::FloatInRange(entry, "opponentMinCD", config->opponentMinCD, 0.05f, 60.0f, where);
    // Keeps minimum <= maximum. With a minimum of 5 and a written maximum of 3, the range check
    // warns and gives 5. The outer `max` covers a maximum of the wrong type: the fallback then
    // comes back without a range check, and a default below 5 is raised to 5.
    config->opponentMaxCD = std::max(config->opponentMinCD,
                                     J::FloatInRange(entry, "opponentMaxCD", config->opponentMaxCD,
                                                     config->opponentMinCD, 60.0f, where));
    config->opponentName = J::String(entry, "opponentName", config->opponentName, where);
    // Optional, and silent about mistakes: anything but a list is ignored, and so is an element
    // that is not a string.
    if (const auto alt = entry.find("AltOpponentNames"); alt != entry.end() && alt->is_array()) {
        for (const nlohmann::json& name : *alt) {
            if (name.is_string()) {
                config->AltOpponentNames.push_back(name.get<std::string>());
            }
        }
    }
    config->boss = J::Bool(entry, "boss", config->boss, where);
    config->hatSkinDataObject = Skin(entry, "hatSkinDataObject", registry, where);
    config->shirtSkinDataObject = Skin(entry, "shirtSkinDataObject", registry, where);
    config->pantsSkinDataObject = Skin(entry, "pantsSkinDataObject", registry, where);
    config->glovesSkinDataObject = Skin(entry, "glovesSkinDataObject", registry, where);
    config->beltSkinDataObject = Skin(entry, "beltSkinDataObject", registry, where);
    config->shoesSkinDataObject = Skin(entry, "shoesSkinDataObject", registry, where);
    return &registry.Add(std::move(config));
}

// No name gives null. Unlike Skin, this adds no warning for an unknown name and passes on whatever
// the atlas returns.
const Engine::Sprite* Sprite(const nlohmann::json& entry, const char* key,
                             const std::string& where) {
    const std::string name = J::String(entry, key, "", where);
    if (name.empty()) {
        return nullptr;
    }
    return Engine::UiSystem::Get().Atlas().Get(name);
}

}  // namespace

// Appends to `out` without clearing it, so `out` should arrive empty. `parts` is kept by address
// in every template, while `fight` is only used to look up attacks during the call.
void LevelContentLoader::Load(const std::filesystem::path& file, Engine::AssetRegistry& registry,
                              const FightData& fight, const FighterParts& parts, Result& out) {
    // Registered before the file is read, so that `out.sequence` is set even when the file is
    // missing or malformed; the sequence then simply has no worlds.
    auto sequence = std::make_unique<LevelSequenceByWorld>();
    sequence->Name("LevelSequence");
    out.sequence = &registry.Add(std::move(sequence));
    const std::optional<nlohmann::json> root = J::Read(file, "Levels");
    if (!root) {
        return;
    }
    const auto levels = root->find("levels");
    // `find` returns `end()` on a root that is not an object, so this test covers that case too,
    // and the later reads of `*root` can count on an object. Without a level list the worlds are
    // not read either.
    if (levels == root->end() || !levels->is_array()) {
        Engine::Log::Error("Levels: levels.json has no \"levels\" list");
        return;
    }
    for (const nlohmann::json& entry : *levels) {
        // An entry that is not an object is given an empty id and skipped with the nameless ones,
        // before any member of it is read.
        const std::string id = entry.is_object() ? J::String(entry, "id", "", "levels.json") : "";
        if (id.empty()) {
            Engine::Log::Warning("Levels: a level has no id; skipped");
            continue;
        }
        Game::LevelConfig* config = ReadConfig(entry, id, fight, registry);
        const bool keyCarrier = J::Bool(entry, "keyCarrier", false, id);
        const bool shield = J::Bool(entry, "shield", false, id);
        // The lambda runs long after this iteration ends, so it copies the two flags and a
        // pointer; the parts themselves are not copied.
        const FighterParts* fighterParts = &parts;
        // The deque matters: `emplace_back` leaves its existing elements where they are, so the
        // address passed to PrefabLevelData below stays valid as more levels are added. A vector
        // would move them when it grows.
        Engine::Template& content = out.templates.emplace_back(
            id, [fighterParts, keyCarrier, shield](Engine::SceneObject& levelRoot) {
                levelRoot.AddComponent<ZandorTools::LevelManager::Levels::PrefabLevel>();
                Game::Fighter& player = FighterFactory::Build(
                    levelRoot.GetTransform(), {"Player", false, 1.2f, false}, *fighterParts);
                Game::Fighter& computer = FighterFactory::Build(
                    levelRoot.GetTransform(), {"Opponent", true, 1.2f, shield}, *fighterParts);
                // Pairing takes both fighters, so it follows both builds.
                FighterFactory::Pair(player, computer);
                if (keyCarrier) {
                    computer.Owner().AddComponent<KeyCarrier>();
                }
            });
        auto level = std::make_unique<PrefabLevelData>(id, &content, config);
        level->Name(id);
        // Each accepted entry adds one template, one config and one level, and a skipped entry
        // adds none, so the same index in all three means the same level.
        out.configs.push_back(config);
        out.levels.push_back(&registry.Add(std::move(level)));
    }
    LevelSequenceByWorld& worlds = *out.sequence;
    // The default is the first level in the file, whether or not a world lists it.
    if (!out.levels.empty()) {
        worlds.m_defaultlevel = out.levels.front();
    }
    if (const auto list = root->find("worlds"); list != root->end() && list->is_array()) {
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_object()) {
                continue;
            }
            World world;
            world.worldName = J::String(entry, "worldName", world.worldName, "levels.json");
            const std::string where = "levels.json world \"" + world.worldName + "\"";
            world.worldIcon = Sprite(entry, "worldIcon", where);
            world.bossIcon = Sprite(entry, "bossIcon", where);
            // Each colour left out keeps the Skybox default; a world with no sky object keeps its
            // initial `skybox` value.
            if (const auto sky = entry.find("skybox"); sky != entry.end() && sky->is_object()) {
                auto skybox = std::make_unique<Engine::Skybox>();
                skybox->Name(world.worldName + " Sky");
                skybox->top = J::Color(*sky, "top", skybox->top, where);
                skybox->horizon = J::Color(*sky, "horizon", skybox->horizon, where);
                skybox->bottom = J::Color(*sky, "bottom", skybox->bottom, where);
                world.skybox = &registry.Add(std::move(skybox));
            }
            if (const auto ids = entry.find("levels"); ids != entry.end() && ids->is_array()) {
                for (const nlohmann::json& id : *ids) {
                    // Looks only at levels built above, and the first match wins: if two levels
                    // share an id, worlds get the earlier one. The order of this list becomes the
                    // order of the world's levels.
                    const auto it = std::find_if(
                        out.levels.begin(), out.levels.end(), [&](const PrefabLevelData* level) {
                            return id.is_string() && level->Id() == id.get<std::string>();
                        });
                    if (it == out.levels.end()) {
                        Engine::Log::Warning(where + ": unknown level " + J::Describe(id) +
                                             "; skipped");
                        continue;
                    }
                    world.m_levels.push_back(*it);
                }
            }
            // Also reached when every listed id was unknown, so each world added here has at least
            // one level.
            if (world.m_levels.empty()) {
                Engine::Log::Warning(where + " has no levels; skipped");
                continue;
            }
            worlds.m_worlds.push_back(std::move(world));
        }
    }
    // Counted only now, because the loop above is what fills the sequence.
    const int total = worlds.GetLevelCount();
    const int reset = J::Int(*root, "resetIndex", 0, "levels.json");
    // The inner `max` keeps the upper bound from falling to -1 in an empty sequence, where
    // `std::clamp` would be undefined. With 12 levels, 15 becomes 11 and -2 becomes 0; with none,
    // the index is 0.
    worlds.m_resetIndex = std::clamp(reset, 0, std::max(0, total - 1));
    if (worlds.m_resetIndex != reset) {
        Engine::Log::Warning("Levels: reset index " + std::to_string(reset) +
                             " is outside the levels; " + std::to_string(worlds.m_resetIndex));
    }
}

}  // namespace Content
