/*
 * Turns the fights of a run into records, printed lines and JSON. Two sources feed the record in
 * progress: listeners on the fight events raise its counts, and Poll opens and closes it by
 * comparing the game's running state with inFight_. A closed record is copied to fights_, and the
 * summaries and totals are worked out from there on each call. What happens around the fights
 * comes from loop_, which Poll also drives.
 */
#include "app/FightReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/ShopReport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "zandortools/LevelManager/LevelData.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"

namespace App {

namespace {

using Game::FightEvents;

}  // namespace

FightReport::FightReport() {
    // The listeners hold `this`, which is why the destructor removes each of them by its token and
    // why the class cannot be copied.
    hitToken_ =
        FightEvents::HitLanded().AddListener([this](const FightEvents::Hit& hit) { OnHit(hit); });
    shieldToken_ = FightEvents::ShieldBlocked().AddListener([this](const Game::Fighter&) {
        // Events outside a record are dropped. Poll runs after the engine's frame, so events from
        // the frame in which a fight ends still reach its record.
        if (inFight_) {
            ++current_.shieldBlocks;
        }
    });
    projectileToken_ = FightEvents::ProjectileSpawned().AddListener([this](const Game::Fighter&) {
        if (inFight_) {
            ++current_.projectiles;
        }
    });
    // The number shown is ignored and each showing counts once: a combo shown as 2, 3 and 4 adds
    // three.
    comboToken_ = FightEvents::ComboShown().AddListener([this](int) {
        if (inFight_) {
            ++current_.combos;
        }
    });
    knockDownToken_ = FightEvents::KnockedDown().AddListener([this](const Game::Fighter&) {
        if (inFight_) {
            ++current_.knockDowns;
        }
    });
}

FightReport::~FightReport() {
    FightEvents::HitLanded().RemoveListener(hitToken_);
    FightEvents::ShieldBlocked().RemoveListener(shieldToken_);
    FightEvents::ProjectileSpawned().RemoveListener(projectileToken_);
    FightEvents::ComboShown().RemoveListener(comboToken_);
    FightEvents::KnockedDown().RemoveListener(knockDownToken_);
}

void FightReport::OnHit(const FightEvents::Hit& hit) {
    if (!inFight_ || hit.victim == nullptr) {
        return;
    }
    // The victim tells who struck: a blow on a computer-driven fighter belongs to the player, any
    // other to the opponent.
    if (hit.victim->ai) {
        ++current_.playerHits;
    } else {
        ++current_.opponentHits;
    }
    current_.headHits += hit.head ? 1 : 0;
    // Counts the blows that did not knock down; the knock-downs themselves come from their own
    // event. Three hits, one of them with knockDown set, add 2 here.
    current_.knockBacks += hit.knockDown ? 0 : 1;
}

void FightReport::BeginFight() {
    // Starts from an empty record, so no count carries over from the last fight. The fields below
    // are taken at the start and keep the level and balance of that moment, even if the game has
    // moved on when the fight ends.
    current_ = Fight{};
    inFight_ = true;
    startTime_ = Engine::Time::GameTime();
    const Game::GameManager* game = Game::GameManager::Instance();
    const Game::FightInput* input = Game::FightInput::Instance();
    current_.level = game != nullptr ? game->PlayerLevel() : 0;
    current_.balanceAtStart = game != nullptr ? game->PlayerCurrency() : 0;
    // Whatever is missing along this chain leaves its field at the default, so a record may have
    // an empty style, opponent, world or level id.
    if (input != nullptr) {
        current_.style = input->currentStyle != nullptr ? input->currentStyle->StyleName : "";
        if (input->config != nullptr) {
            current_.opponent = input->config->opponentName;
            current_.boss = input->config->boss;
        }
        if (input->sequence != nullptr) {
            if (const auto* world = input->sequence->GetWorld(current_.level); world != nullptr) {
                current_.world = world->worldName;
            }
            if (const auto* level = input->sequence->GetLevel(current_.level); level != nullptr) {
                current_.levelId = level->Id();
            }
        }
    }
}

void FightReport::Poll() {
    // Polled every frame, in a fight or not, since screens, ads and purchases fall between fights
    // too.
    loop_.Poll();
    const Game::GameManager* game = Game::GameManager::Instance();
    const bool running = game != nullptr && game->Running();
    // Only a change of state acts: a fight that runs for 300 frames opens one record on the first
    // and closes it on the first frame that is no longer running.
    if (running && !inFight_) {
        BeginFight();
    } else if (!running && inFight_) {
        inFight_ = false;
        current_.gameSeconds = Engine::Time::GameTime() - startTime_;
        const Game::FightInput* input = Game::FightInput::Instance();
        const Game::Fighter* player = input != nullptr ? input->playerFighter.Get() : nullptr;
        // The result is read from the player's remaining hit points at this moment. A missing
        // player, or one at zero, counts as a defeat, even if the opponent is down as well.
        current_.victory = player != nullptr && player->hp > 0.0f;
        // A record enters the list only here, so a fight still going when the run stops is in none
        // of the totals.
        fights_.push_back(current_);
        Console::Line(Line(current_));
    }
}

int FightReport::Victories() const {
    int count = 0;
    for (const Fight& fight : fights_) {
        count += fight.victory ? 1 : 0;
    }
    return count;
}

int FightReport::WorldChanges() const {
    int changes = 0;
    // Compares neighbours, so it starts at the second record; no fights or a single one give 0,
    // and worlds A, A, B, A give 2.
    for (size_t i = 1; i < fights_.size(); ++i) {
        changes += fights_[i].world != fights_[i - 1].world ? 1 : 0;
    }
    return changes;
}

int FightReport::BossFights() const {
    int count = 0;
    for (const Fight& fight : fights_) {
        count += fight.boss ? 1 : 0;
    }
    return count;
}

std::string FightReport::LoopLine() const {
    const LoopReport::Counts loop = loop_.Totals();
    char line[320];
    // Text beyond the buffer is cut off, not written past its end. The parts appended on return
    // are joined as strings and are not bound by that limit.
    std::snprintf(line, sizeof line,
                  "loop: %d home screens, %d bonus-card rolls, %d world changes, %d boss fights, "
                  "%d interstitials, %d rewarded videos watched, %lld coins earned, %lld coins "
                  "spent, balance %d",
                  loop.homeScreens, loop.bonusRolls, WorldChanges(), BossFights(),
                  loop.interstitials, loop.rewardedVideos, loop.coinsEarned, loop.coinsSpent,
                  loop.balance);
    return std::string(line) + ShopLoopText(loop) + RewardReport::LoopPart();
}

std::string FightReport::BalanceLine() const {
    return RewardReport::BalanceLine(loop_.Totals());
}

std::string FightReport::Line(const Fight& fight) {
    char line[512];
    // The stored level 0 prints as 1. Knock-backs are left out of this line and appear only in the
    // JSON. Very long names can cost the end of the line, as the buffer holds 511 characters.
    std::snprintf(line, sizeof line,
                  "fight level %d (%s) world %s opponent %s style %s%s: %s in %.1f s, hits %d-%d, "
                  "knock-downs %d, head hits %d, shield blocks %d, projectiles %d, combos %d",
                  fight.level + 1, fight.levelId.c_str(), fight.world.c_str(),
                  fight.opponent.c_str(), fight.style.c_str(), fight.boss ? " [boss]" : "",
                  fight.victory ? "player wins" : "opponent wins", fight.gameSeconds,
                  fight.playerHits, fight.opponentHits, fight.knockDowns, fight.headHits,
                  fight.shieldBlocks, fight.projectiles, fight.combos);
    return line;
}

std::string FightReport::Summary(double realSeconds) const {
    double gameSeconds = 0.0;
    for (const Fight& fight : fights_) {
        gameSeconds += fight.gameSeconds;
    }
    // The whole run's game time, menus included, while `gameSeconds` sums the fights alone. The
    // speed uses the whole: 600 s of game time in 20 s gives 30 x, and a real time of zero prints
    // 0 instead of dividing.
    const double total = Engine::Time::GameTime();
    char line[256];
    std::snprintf(line, sizeof line,
                  "summary: %zu fights, %d won, %.1f s of fights, %.1f s of game time in %.2f s "
                  "real time (%.0f x real time)",
                  fights_.size(), Victories(), gameSeconds, total, realSeconds,
                  realSeconds > 0.0 ? total / realSeconds : 0.0);
    return line;
}

std::string FightReport::Json(double realSeconds) const {
    nlohmann::ordered_json fights = nlohmann::ordered_json::array();
    // The zeros are needed as starting values, because the loop below reads each total before
    // adding to it. Listing the keys here also fixes their place in the output, since ordered_json
    // keeps the order of insertion; bossFights gets its value later without moving.
    nlohmann::ordered_json totals = {{"fights", fights_.size()},
                                     {"victories", Victories()},
                                     {"defeats", static_cast<int>(fights_.size()) - Victories()},
                                     {"playerHits", 0},
                                     {"opponentHits", 0},
                                     {"knockBacks", 0},
                                     {"knockDowns", 0},
                                     {"headHits", 0},
                                     {"shieldBlocks", 0},
                                     {"projectiles", 0},
                                     {"combos", 0},
                                     {"bossFights", 0},
                                     {"fightSeconds", 0.0}};
    for (const Fight& fight : fights_) {
        fights.push_back({{"level", fight.level + 1},
                          {"levelId", fight.levelId},
                          {"world", fight.world},
                          {"opponent", fight.opponent},
                          {"style", fight.style},
                          {"boss", fight.boss},
                          {"winner", fight.victory ? "player" : "opponent"},
                          {"gameSeconds", fight.gameSeconds},
                          {"playerHits", fight.playerHits},
                          {"opponentHits", fight.opponentHits},
                          {"knockBacks", fight.knockBacks},
                          {"knockDowns", fight.knockDowns},
                          {"headHits", fight.headHits},
                          {"shieldBlocks", fight.shieldBlocks},
                          {"projectiles", fight.projectiles},
                          {"combos", fight.combos},
                          {"balanceAtStart", fight.balanceAtStart}});
        // Adds up from the row just pushed. A key must be spelled the same in the starting totals,
        // in the row and in this list, so a new count has to be added in all three.
        for (const char* key : {"playerHits", "opponentHits", "knockBacks", "knockDowns",
                                "headHits", "shieldBlocks", "projectiles", "combos"}) {
            totals[key] = totals[key].get<int>() + fights.back()[key].get<int>();
        }
        totals["fightSeconds"] = totals["fightSeconds"].get<double>() + fight.gameSeconds;
    }
    const LoopReport::Counts loop = loop_.Totals();
    totals["bossFights"] = BossFights();
    totals["worldChanges"] = WorldChanges();
    totals["homeScreens"] = loop.homeScreens;
    totals["bonusRolls"] = loop.bonusRolls;
    totals["interstitials"] = loop.interstitials;
    totals["rewardedVideos"] = loop.rewardedVideos;
    totals["coinsEarned"] = loop.coinsEarned;
    totals["coinsSpent"] = loop.coinsSpent;
    totals["balance"] = loop.balance;
    AddShopTotals(loop, totals);
    RewardReport::AddTo(loop, totals);
    const double gameSeconds = Engine::Time::GameTime();
    // Here gameSeconds covers the whole run, unlike the field of that name in a fight's row; the
    // sum of the rows is fightSeconds.
    totals["gameSeconds"] = gameSeconds;
    totals["realSeconds"] = realSeconds;
    totals["speedTimesRealTime"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    nlohmann::ordered_json report = {{"fights", fights}, {"totals", totals}};
    return report.dump(2) + "\n";
}

bool FightReport::WriteJson(const std::string& path, double realSeconds) const {
    if (path.empty()) {
        return true;
    }
    // The writer logs why it failed.
    if (!Engine::AtomicFile::WriteAtomically(path, Json(realSeconds))) {
        return false;
    }
    Engine::Log::Info("report written to " + path);
    return true;
}

}  // namespace App
