#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/LoopReport.h"
#include "app/RewardReport.h"
#include "engine/core/Event.h"
#include "game/Game/FightEvents.h"

namespace App {

// Watches the fights of a run from outside: one record per fight (level, world, opponent,
// style, winner, game seconds, hits each way and what kind of hits) and the run's totals.
// Fed by the game's fight events and by Poll() once per frame, which notices fights starting
// and ending through the game flow's state.
class FightReport {
public:
    struct Fight {
        int level = 0;  // 0-based index
        std::string levelId;
        std::string world;
        std::string opponent;
        std::string style;
        bool boss = false;
        bool victory = false;
        double gameSeconds = 0.0;
        int playerHits = 0;    // blows and projectiles the player landed
        int opponentHits = 0;  // landed on the player
        int knockDowns = 0;
        int headHits = 0;
        int shieldBlocks = 0;
        int projectiles = 0;     // spawned
        int combos = 0;          // combo counts shown (2 and up)
        int knockBacks = 0;      // landed blows that pushed the victim back
        int balanceAtStart = 0;  // the game balance when the fight began
    };

    FightReport();
    ~FightReport();
    FightReport(const FightReport&) = delete;
    FightReport& operator=(const FightReport&) = delete;

    // Call once per frame after the engine's frame.
    void Poll();

    const std::vector<Fight>& Fights() const { return fights_; }
    int Victories() const;
    // The line printed for a fight.
    static std::string Line(const Fight& fight);
    // Changes of world from one fight to the next.
    int WorldChanges() const;
    int BossFights() const;
    const LoopReport& Loop() const { return loop_; }
    // The balance line of the run: start, earned by source, spent, end.
    std::string BalanceLine() const;
    // The summary line of the run.
    std::string Summary(double realSeconds) const;
    // The line on what the run did around its fights (screens, rolls, worlds, ads).
    std::string LoopLine() const;
    // The whole report as JSON (per fight and totals), with the simulation speed.
    std::string Json(double realSeconds) const;
    // Json(), written atomically to `path`; true without writing for an empty path, false
    // (logged) when it cannot be written.
    bool WriteJson(const std::string& path, double realSeconds) const;

private:
    void OnHit(const Game::FightEvents::Hit& hit);
    void BeginFight();

    std::vector<Fight> fights_;
    LoopReport loop_;
    Fight current_;
    bool inFight_ = false;
    double startTime_ = 0.0;
    Engine::ListenerToken hitToken_{};
    Engine::ListenerToken shieldToken_{};
    Engine::ListenerToken projectileToken_{};
    Engine::ListenerToken comboToken_{};
    Engine::ListenerToken knockDownToken_{};
};

}  // namespace App
