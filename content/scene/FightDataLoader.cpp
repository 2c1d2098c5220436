/*
 * Turns the two JSON files of a fight folder into attacks, styles and power-ups. Each asset is
 * built in a unique_ptr, checked, and then handed to the registry, while FightData keeps plain
 * pointers in file order. Attacks must be read before styles, because a style names its attacks
 * and the names are looked up in the list filled so far. Styles in turn come before the default
 * list, which points into them. A faulty entry is logged and passed over, and reading goes on with
 * the next one.
 */
#include "content/scene/FightDataLoader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/scene/JsonContentFile.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "game/Game/Attack.h"
#include "game/Game/FightingStyle.h"

namespace Content {

namespace {

using J = JsonContentFile;

// The least damage factor of a blow.
constexpr float kLeastDamage = 0.05f;

// The match is exact, case included. An unknown name gives nullopt rather than NONE, so that
// ReadAttacks can tell a misspelt effect from one set to NONE on purpose.
std::optional<Game::AttackFx> ParseFx(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Game::AttackFx>, 4> names = {{
        {"NONE", Game::AttackFx::NONE},
        {"JUMP", Game::AttackFx::JUMP},
        {"DODGE", Game::AttackFx::DODGE},
        {"UPPERCUT", Game::AttackFx::UPPERCUT},
    }};
    for (const auto& [text, fx] : names) {
        if (text == name) {
            return fx;
        }
    }
    return std::nullopt;
}

// An entry without an icon name, or a load without a sprite lookup, gives null silently; only a
// name the lookup cannot resolve brings a warning. The test of `sprites` matters, as calling an
// empty std::function throws.
const Engine::Sprite* Icon(const nlohmann::json& entry,
                           const FightDataLoader::SpriteLookup& sprites, const std::string& where) {
    const std::string name = J::String(entry, "icon", "", where);
    if (name.empty() || !sprites) {
        return nullptr;
    }
    const Engine::Sprite* sprite = sprites(name);
    if (sprite == nullptr) {
        Engine::Log::Warning(where + ": no sprite named \"" + name + "\"; no icon");
    }
    return sprite;
}

// Apart from icon, effect and sound, each field is read with the new attack's own value as the
// fallback, so those defaults live in Game::Attack and not here.
void ReadAttacks(const std::filesystem::path& file, Engine::AssetRegistry& registry,
                 const FightDataLoader::SpriteLookup& sprites,
                 const FightDataLoader::SoundLookup& sounds, FightData& out) {
    const std::optional<nlohmann::json> root = J::Read(file, "Fight content");
    if (!root) {
        return;
    }
    // On a root that is not an object, find gives end(), so a file holding a bare array ends in
    // the same error as one without the key.
    const auto list = root->find("attacks");
    if (list == root->end() || !list->is_array()) {
        Engine::Log::Error("Fight content: " + file.string() + " has no \"attacks\" list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string name =
            entry.is_object() ? J::String(entry, "name", "", file.string()) : std::string();
        if (name.empty()) {
            Engine::Log::Warning("Fight content: " + file.string() + ": attack " +
                                 std::to_string(i) + " has no name; skipped");
            continue;
        }
        const std::string where = file.filename().string() + " attack \"" + name + "\"";
        auto attack = std::make_unique<Game::Attack>(name);
        attack->icon = Icon(entry, sprites, where);
        attack->AttackName = J::String(entry, "AttackName", attack->AttackName, where);
        attack->buttonColor = J::Color(entry, "buttonColor", attack->buttonColor, where);
        // Must be read before damageFactor, whose lower limit hangs on it: 0.05 for a blow, 0 for
        // any other move.
        attack->offensive = J::Bool(entry, "offensive", attack->offensive, where);
        attack->multi = J::Bool(entry, "multi", attack->multi, where);
        // Sane ranges: a blow that cannot hurt, a move that never ends or a jump out of the
        // world would make a fight that can never finish. A move that is not a blow (a dodge)
        // may do no damage.
        const float leastDamage = attack->offensive ? kLeastDamage : 0.0f;
        attack->damageFactor = J::FloatInRange(entry, "damageFactor", attack->damageFactor,
                                               leastDamage, 100.0f, where);
        attack->coolDown =
            J::FloatInRange(entry, "coolDown", attack->coolDown, 0.05f, 30.0f, where);
        attack->moveCoolDown =
            J::FloatInRange(entry, "moveCoolDown", attack->moveCoolDown, 0.0f, 30.0f, where);
        attack->hMoove = J::FloatInRange(entry, "hMoove", attack->hMoove, -20.0f, 20.0f, where);
        attack->hMoveDuration =
            J::FloatInRange(entry, "hMoveDuration", attack->hMoveDuration, 0.01f, 10.0f, where);
        attack->jumpPower =
            J::FloatInRange(entry, "jumpPower", attack->jumpPower, 0.0f, 50.0f, where);
        attack->AnimatorTrigger =
            J::String(entry, "AnimatorTrigger", attack->AnimatorTrigger, where);
        const std::string fx = J::String(entry, "Fx", "NONE", where);
        if (const std::optional<Game::AttackFx> parsed = ParseFx(fx)) {
            attack->Fx = *parsed;
        } else {
            Engine::Log::Warning(where + ": unknown effect \"" + fx + "\"; using NONE");
        }
        const std::string sound = J::String(entry, "AudioData", "", where);
        if (!sound.empty() && sounds) {
            attack->AudioData = sounds(sound);
            if (attack->AudioData == nullptr) {
                Engine::Log::Warning(where + ": no sound \"" + sound + "\"; silent");
            }
        }
        // Repeated names are not checked here: both attacks enter the list, but a style that names
        // them gets the first, as FindAttack stops there.
        out.attacks.push_back(&registry.Add(std::move(attack)));
    }
}

const Game::Attack* FindAttack(const FightData& data, std::string_view name) {
    const auto it = std::find_if(data.attacks.begin(), data.attacks.end(),
                                 [&](const Game::Attack* a) { return a->Name() == name; });
    return it != data.attacks.end() ? *it : nullptr;
}

// Reads one style entry; none when it has no name.
std::unique_ptr<Game::FightingStyle> ReadStyle(const nlohmann::json& entry, const std::string& file,
                                               const FightData& data,
                                               const FightDataLoader::SpriteLookup& sprites) {
    const std::string name = entry.is_object() ? J::String(entry, "name", "", file) : std::string();
    if (name.empty()) {
        Engine::Log::Warning("Fight content: " + file + ": a style has no name; skipped");
        return nullptr;
    }
    const std::string where = file + " style \"" + name + "\"";
    auto style = std::make_unique<Game::FightingStyle>(name);
    style->icon = Icon(entry, sprites, where);
    style->StyleName = J::String(entry, "StyleName", style->StyleName, where);
    style->buttonColor = J::Color(entry, "buttonColor", style->buttonColor, where);
    style->TitleBkgColor = J::Color(entry, "TitleBkgColor", style->TitleBkgColor, where);
    // A power-up's effect; factors below zero would turn blows into heals.
    style->damageFactor = std::max(0.0f, J::Float(entry, "damageFactor", 1.0f, where));
    style->damageTakenFactor = std::max(0.0f, J::Float(entry, "damageTakenFactor", 1.0f, where));
    // The floor is above zero here, unlike that of the factors before it: a file value of 0 or -1
    // becomes 0.05, so the factor cannot cancel a cooldown outright.
    style->cooldownFactor = std::max(0.05f, J::Float(entry, "cooldownFactor", 1.0f, where));
    style->extraHealth = std::max(0.0f, J::Float(entry, "extraHealth", 0.0f, where));
    // A missing or wrongly typed list leaves the style without attacks and logs nothing;
    // ReadStyles decides whether that is allowed.
    const auto attacks = entry.find("Attacks");
    if (attacks != entry.end() && attacks->is_array()) {
        for (const nlohmann::json& attackName : *attacks) {
            const Game::Attack* attack =
                attackName.is_string() ? FindAttack(data, attackName.get<std::string>()) : nullptr;
            // Checked before the limit, so an unknown name takes up no slot.
            if (attack == nullptr) {
                Engine::Log::Warning(where + ": unknown attack " + J::Describe(attackName) +
                                     "; skipped");
                continue;
            }
            // Surplus entries are passed over one by one instead of ending the loop, so each gets
            // its own warning. With a limit of four and six known names, the first four stay and
            // two warnings follow.
            if (style->Attacks.size() == static_cast<size_t>(Game::FightingStyle::MaxAttacks)) {
                Engine::Log::Warning(where + ": more than " +
                                     std::to_string(Game::FightingStyle::MaxAttacks) +
                                     " attacks; \"" + attack->Name() + "\" dropped");
                continue;
            }
            style->Attacks.push_back(attack);
        }
    }
    return style;
}

void ReadStyles(const std::filesystem::path& file, Engine::AssetRegistry& registry,
                const FightDataLoader::SpriteLookup& sprites, FightData& out) {
    const std::optional<nlohmann::json> root = J::Read(file, "Fight content");
    if (!root) {
        return;
    }
    const std::string name = file.filename().string();
    // A missing list ends only this call of the lambda, so the other list and the defaults are
    // still read.
    const auto readList = [&](const char* key, bool powerUps) {
        const auto list = root->find(key);
        if (list == root->end() || !list->is_array()) {
            Engine::Log::Error("Fight content: " + name + " has no \"" + key + "\" list");
            return;
        }
        for (const nlohmann::json& entry : *list) {
            std::unique_ptr<Game::FightingStyle> style = ReadStyle(entry, name, out, sprites);
            if (!style) {
                continue;
            }
            // Tested after ReadStyle has left out unknown attacks, so a style whose attack names
            // are all misspelt goes too. The registry has not seen it yet: the unique_ptr destroys
            // it here and no list points at it.
            if (!powerUps && style->Attacks.empty()) {
                Engine::Log::Warning("Fight content: " + name + " style \"" + style->Name() +
                                     "\" has no attacks; dropped");
                continue;
            }
            if (powerUps && !style->Attacks.empty()) {
                Engine::Log::Warning("Fight content: " + name + " power-up \"" + style->Name() +
                                     "\" lists attacks; they are ignored");
                style->Attacks.clear();
            }
            auto& target = powerUps ? out.allPowerups : out.allFightingStyles;
            target.push_back(&registry.Add(std::move(style)));
        }
    };
    readList("styles", false);
    readList("powerups", true);
    // Unlike the two lists above, a missing default list is no error; the fallback at the end
    // covers it.
    const auto defaults = root->find("defaultFightingStyles");
    if (defaults != root->end() && defaults->is_array()) {
        for (const nlohmann::json& styleName : *defaults) {
            // Only the fighting styles that were kept are searched, so a power-up or a dropped
            // style counts as unknown here.
            const auto it = std::find_if(out.allFightingStyles.begin(), out.allFightingStyles.end(),
                                         [&](const Game::FightingStyle* s) {
                                             // The type test must come first: get<std::string>()
                                             // throws on a value that is not a string.
                                             return styleName.is_string() &&
                                                    s->Name() == styleName.get<std::string>();
                                         });
            if (it == out.allFightingStyles.end()) {
                Engine::Log::Warning("Fight content: " + name + ": unknown default style " +
                                     J::Describe(styleName) + "; skipped");
                continue;
            }
            out.defaultFightingStyles.push_back(*it);
        }
    }
    // Gives at least one default whenever a fighting style was kept. If none was, both lists stay
    // empty and the caller has to allow for that.
    if (out.defaultFightingStyles.empty() && !out.allFightingStyles.empty()) {
        Engine::Log::Warning("Fight content: " + name +
                             ": no default style; a new player starts with \"" +
                             out.allFightingStyles.front()->Name() + "\"");
        out.defaultFightingStyles.push_back(out.allFightingStyles.front());
    }
}

}  // namespace

// If attacks.json cannot be read, the attack list is empty, so every fighting style loses its
// attacks and is dropped, while power-ups still load because they need none. Swapping the two
// calls would have the same effect.
FightData FightDataLoader::Load(const std::filesystem::path& folder,
                                Engine::AssetRegistry& registry, const SpriteLookup& sprites,
                                const SoundLookup& sounds) {
    FightData data;
    ReadAttacks(folder / "attacks.json", registry, sprites, sounds, data);
    ReadStyles(folder / "styles.json", registry, sprites, data);
    return data;
}

}  // namespace Content
