#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalancePlan.h"

namespace App {

// Plays the fights of a balance plan, each in a process of its own (the game executable run
// headless for one fight from a save placed at the level), so that fights share no engine
// state and run side by side on the cores.
class BalanceRunner {
public:
    struct Fight {
        bool played = false;  // the fight ended (false: the run was stuck or failed)
        bool victory = false;
        double seconds = 0.0;
        int playerHits = 0;
        int opponentHits = 0;
        int knockDowns = 0;
        int projectiles = 0;
        int shieldBlocks = 0;
    };

    struct Settings {
        std::filesystem::path executable;  // the game executable
        std::filesystem::path contentDir;  // passed on to the fights (empty: their default)
        std::filesystem::path workDir;     // scratch folders of the fights, removed afterwards
        int jobs = 1;
        bool progress = false;  // a progress line on standard output
    };

    // Plays every case of `plan`; the result i belongs to case i.
    static std::vector<Fight> Run(const BalancePlan& plan, const Settings& settings);

    // The save a fight starts from: the level before `level` won (1-based level number), the
    // loadout owned, no roll due.
    static std::string PlacedSave(int level, const BalancePlan::Loadout& loadout);
    // The fight recorded in a headless run's report; not played when the report holds none.
    static Fight ReadReport(const std::string& reportJson);
};

}  // namespace App
