/*
 * Turns sound identifiers into text through a table indexed by the enum's number. SFXText builds
 * on SFXName and takes its empty result as the sign to print the number instead.
 */
#include "zandortools/AudioManager/SFX.h"

#include <array>

namespace ZandorTools::AudioManager {

namespace {

// Position is meaning here: entry i must be the name of the SFX with value i, so a new sound goes
// to the same place in both lists and raises kSFXCount.
constexpr std::array<std::string_view, kSFXCount> kNames = {
    "Beam",
    "Bounce",
    "Chest_Open",
    "Coins",
    "Defeat",
    "Dodge",
    "Dragon",
    "Equip",
    "Fight_Start",
    "FireBall",
    "FireHit",
    "FirePunch",
    "Fury_Charge",
    "Fury_Teleport",
    "Hit_Lightning",
    "Hit_Meteor_Stomp",
    "Hit_Throw",
    "Ice",
    "IceHit",
    "Jump",
    "Lightning_Meteor",
    "Menu_Buttons_1",
    "Menu_Navigation",
    "Menu_Win",
    "Menu_Win_Little",
    "PunchHit",
    "Roulette_1",
    "RouletteEnd",
    "Shield",
    "Stomp",
    "Throw",
    "Tornado",
    "TornadoHit",
    "Victory",
};

}  // namespace

std::string_view SFXName(SFX value) {
    const auto index = static_cast<std::int32_t>(value);
    // Checked while still signed: a negative value cast to size_t would become a huge index.
    if (index < 0 || index >= kSFXCount) {
        return {};
    }
    return kNames[static_cast<size_t>(index)];
}

std::string SFXText(SFX value) {
    const std::string_view name = SFXName(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

}  // namespace ZandorTools::AudioManager
