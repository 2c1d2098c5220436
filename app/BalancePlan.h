#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the balance run plays: the levels of a range with what a player would own there, read
// from the authored level and style data, and the seeded fights for each of them.
class BalancePlan {
public:
    enum class LoadoutKind { Rewards, Style, PowerUp };

    // What the player owns when a fight starts: indices into the game's lists of all styles and
    // of all power-ups, as the save keeps them.
    struct Loadout {
        LoadoutKind kind = LoadoutKind::Rewards;
        std::string name;  // "rewards", a style's or a power-up's name
        std::vector<int> styles;
        std::vector<int> powerUps;
    };

    struct Level {
        int number = 0;  // 1-based, as the player sees it
        std::string id;
        std::string world;
        int worldIndex = 0;
        bool boss = false;
        // The level can be played with a style from a roll of this world (a new-style level of
        // the world comes at or before it).
        bool afterRoll = false;
        std::vector<Loadout> loadouts;
    };

    // One fight to play: a level, a loadout of it and a seed.
    struct Case {
        int level = 0;  // index into Levels()
        int loadout = 0;
        int seedIndex = 0;
        uint64_t seed = 0;
    };

    // Reads the level sequence and the styles under `contentDir` and plans levels [from, to]
    // (1-based; to = 0 is the last level) with `seeds` fights per loadout, seeded from
    // `baseSeed`. Nothing (after a line on standard error) when the data cannot be read or the
    // range holds no level.
    static std::optional<BalancePlan> Load(const std::filesystem::path& contentDir, int from,
                                           int to, int seeds, uint64_t baseSeed);

    const std::vector<Level>& Levels() const { return levels_; }
    const std::vector<Case>& Cases() const { return cases_; }
    const std::vector<std::string>& StyleNames() const { return styleNames_; }
    const std::vector<std::string>& PowerUpNames() const { return powerUpNames_; }
    // The style a new player owns (the first default style).
    const std::string& StarterName() const { return styleNames_[starter_]; }

    // The seed of the fight of `level` (1-based), loadout and seed index: a mix of the three
    // with the run's base seed, so a fight keeps its seed whatever range it is played in.
    static uint64_t FightSeed(uint64_t baseSeed, int level, int loadout, int seedIndex);

private:
    std::vector<Level> levels_;
    std::vector<Case> cases_;
    std::vector<std::string> styleNames_;
    std::vector<std::string> powerUpNames_;
    size_t starter_ = 0;
};

}  // namespace App
