#pragma once

#include <string>
#include <vector>

#include "zandortools/LevelManager/LevelConfigBase.h"

namespace Game {

class Attack;
class SkinDataObject;

// The tuning of one fight level: the opponent's attacks, health, timing, name and outfit, the
// tutorial and the style reward. Difficulty grows from level to level only through these
// values. Authored content owned by the asset registry; pointers name assets of the same
// registry and may be null ("none": a random item of that slot).
class LevelConfig : public ZandorTools::LevelManager::LevelConfigBase {
public:
    using ZandorTools::LevelManager::LevelConfigBase::LevelConfigBase;

    // The player's attacks on a tutorial level while the player owns a single style.
    std::vector<const Attack*> playerAttacks;
    bool tuto = false;
    // The one attack button shown during the tutorial.
    int tutoButtonIndex = 0;
    // Beating the level before this one turns on the bonus-card roll.
    bool newStyle = false;
    // Shown upper-cased in the home screen's new-style pop-up.
    std::string styleName;
    std::vector<const Attack*> opponentAttacks;
    // Base damage of the player's attacks (the computer's base is a fixed 10).
    float opponentBaseDamage = 10.0f;
    float opponentHealth = 100.0f;
    // Bounds of the computer's random delay between attacks, seconds (both inclusive).
    float opponentMinCD = 1.0f;
    float opponentMaxCD = 4.0f;
    std::string opponentName = "Jack";
    // Names that replace opponentName from level index 16 on, one per 12 levels.
    std::vector<std::string> AltOpponentNames;
    bool boss = false;
    const SkinDataObject* hatSkinDataObject = nullptr;
    const SkinDataObject* shirtSkinDataObject = nullptr;
    const SkinDataObject* pantsSkinDataObject = nullptr;
    const SkinDataObject* glovesSkinDataObject = nullptr;
    const SkinDataObject* beltSkinDataObject = nullptr;
    const SkinDataObject* shoesSkinDataObject = nullptr;
};

}  // namespace Game
