#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace App {

// What the reward screens around the fights gave in a run (chest-room visits, chests, top
// prizes, gifts, boss rewards, offline earnings) and where the balance went: Poll() once per
// frame watches the game's balance, so every coin earned or spent is counted, whatever paid it;
// the coins the reward screens credited are told apart by source.
class RewardReport {
public:
    void Poll();

    // The part of the loop line on rewards (", 2 chest-room visits, ...").
    std::string LoopPart() const;
    // The balance line: start, earned by source, spent, end.
    std::string BalanceLine() const;
    // Adds the counts and the balance to the report's totals.
    void AddTo(nlohmann::ordered_json& totals) const;

    bool Started() const { return started_; }
    int StartBalance() const { return startBalance_; }
    int Balance() const { return balance_; }
    long long Earned() const { return earned_; }
    long long Spent() const { return spent_; }

private:
    bool started_ = false;
    int startBalance_ = 0;
    int balance_ = 0;
    long long earned_ = 0;
    long long spent_ = 0;
};

}  // namespace App
