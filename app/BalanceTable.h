#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalancePlan.h"
#include "app/BalanceRunner.h"

namespace App {

// The balance run's results gathered per level and loadout and per loadout and world, checked
// against the difficulty the game aims at, and written as CSV, Markdown and an SVG plot.
class BalanceTable {
public:
    // What a set of fights came to.
    struct Stats {
        int attempts = 0;
        int wins = 0;
        double medianSeconds = 0.0;
        double p90Seconds = 0.0;
        // Per fight, on average.
        double playerHits = 0.0;
        double opponentHits = 0.0;
        double knockDowns = 0.0;
        double projectiles = 0.0;
        double shieldBlocks = 0.0;

        double WinRate() const { return attempts > 0 ? 100.0 * wins / attempts : 0.0; }
    };

    struct LevelRow {
        const BalancePlan::Level* level = nullptr;
        std::string loadout;
        BalancePlan::LoadoutKind kind = BalancePlan::LoadoutKind::Rewards;
        Stats stats;
    };

    // One loadout over one world's levels (for a style: the levels after the world's first
    // roll), beside the starter style alone over the same levels.
    struct GroupRow {
        std::string loadout;
        BalancePlan::LoadoutKind kind = BalancePlan::LoadoutKind::Rewards;
        std::string world;
        int firstLevel = 0;
        int lastLevel = 0;
        Stats stats;
        Stats starter;
    };

    // The targets.
    static constexpr double EarlyLevelsWinRate = 90.0;  // levels 1..EarlyLevels
    static constexpr int EarlyLevels = 10;
    static constexpr double OrdinaryWinRate = 50.0;
    static constexpr double BossMinWinRate = 35.0;
    static constexpr double BossMaxWinRate = 70.0;
    static constexpr double FloorWinRate = 30.0;
    static constexpr double CliffPoints = 30.0;  // largest drop from one level to the next
    static constexpr double MinMedianSeconds = 15.0;
    static constexpr double MaxMedianSeconds = 60.0;
    static constexpr double BossMaxMedianSeconds = 75.0;
    static constexpr double StyleBehindStarterPoints = 10.0;

    BalanceTable(const BalancePlan& plan, const std::vector<BalanceRunner::Fight>& fights);

    const std::vector<LevelRow>& Levels() const { return levels_; }
    const std::vector<GroupRow>& Groups() const { return groups_; }
    // The rewards row of a level (every level has one).
    const LevelRow& Rewards(size_t levelIndex) const;
    // One line per target missed, empty when all are met.
    std::vector<std::string> MissedTargets() const;

    // One line per fight played: its level, loadout, seed and result.
    std::string FightsCsv() const;
    std::string LevelsCsv() const;
    std::string GroupsCsv() const;
    std::string Markdown() const;
    std::string Svg() const;
    // fights.csv, levels.csv, groups.csv, balance.md and balance.svg into `directory` (created);
    // false (after a line on standard error) when one cannot be written.
    bool Write(const std::filesystem::path& directory) const;

    static Stats Gather(const std::vector<const BalanceRunner::Fight*>& fights);

private:
    const BalancePlan& plan_;
    const std::vector<BalanceRunner::Fight>& fights_;
    std::vector<LevelRow> levels_;  // per level, in loadout order
    std::vector<GroupRow> groups_;
    size_t loadoutsPerLevel_ = 0;
    int notPlayed_ = 0;
};

}  // namespace App
