#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class AssetRegistry;
class SceneObject;
}  // namespace Engine
namespace Game {
class FightingStyle;
}
namespace Menus {
class BonusGeneratorUI;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Content {

struct FightData;

// Builds the bonus-card roll (Menus::BonusGeneratorUI) under a screen: three cards side by side
// in the middle of the parent's rectangle, each with its reel (a vertical scroll view of style
// cards) over it, the hidden "继续" skip and "换一批" reroll buttons under them, and the small
// target the won card flies to (top centre). Card objects are named "BonusSlot1" to
// "BonusSlot3"; each carries the button a player taps to win that card.
//
// The generator is built active and stretched over `parent`; the screen shows it (and starts
// a roll with SetBonusForEachSlot) when a roll is due. Pointers in Definition are not owned and
// must outlive the built objects (assets of the running application). The card template the
// reels are filled from is a static that lives for the whole run.
class BonusRollBuilder {
public:
    BonusRollBuilder() = delete;

    // The generator's authored lists and sounds.
    struct Definition {
        // Real fighting styles (with attacks) a roll may draw.
        std::vector<const Game::FightingStyle*> fightingStyles;
        // Power-ups (styles without attacks) a roll may draw.
        std::vector<const Game::FightingStyle*> powerUps;
        // The pool of the staged roll (the fourth level's).
        std::vector<const Game::FightingStyle*> fakeRollItems;
        // Played when a roll starts, on a card tap, and when a reel stops. Null: silent.
        ZandorTools::AudioManager::AudioData* rollSound = nullptr;
        ZandorTools::AudioManager::AudioData* tapSound = nullptr;
        ZandorTools::AudioManager::AudioData* endRollSound = nullptr;
    };

    // The game's lists: every style and every power-up of `fight` (owned ones are left out of a
    // roll by the generator itself), and the designer's staged list (three named styles, those
    // present). The sounds are looked up by ID with `findSound` when given ("Roulette_1",
    // "Menu_Buttons_1", "RouletteEnd").
    using SoundLookup = std::function<ZandorTools::AudioManager::AudioData*(std::string_view id)>;
    static Definition FromFightData(const FightData& fight, const SoundLookup& findSound = {});

    // The same lists taken from an asset registry (the running application's holds the loaded
    // content): its styles with attacks in registry order, its styles without attacks as the
    // power-ups, the staged list by name, and the sounds among its sounds by ID.
    static Definition FromAssets(const Engine::AssetRegistry& assets);

    // Builds the generator under `parent` (a UI object with a RectTransform). Returns it (never
    // empty).
    static Engine::Ref<Menus::BonusGeneratorUI> Build(Engine::SceneObject& parent,
                                                      const Definition& definition);
};

// Shorthand for BonusRollBuilder::Build.
Engine::Ref<Menus::BonusGeneratorUI> BuildBonusRoll(Engine::SceneObject& parent,
                                                    const BonusRollBuilder::Definition& definition);

}  // namespace Content
