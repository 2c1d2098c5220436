#pragma once

#include <string>

#include "app/CoinTally.h"

namespace App {

// What a run did around its fights: home screens shown, bonus-card rolls started, the
// advertisements the player saw (interstitials displayed, rewarded videos watched to the end),
// and the coins earned and spent with the balance they left (CoinTally).
// Poll() once per frame, after the engine's frame, notices screens and rolls as they start.
// (Changes of world and boss fights are read off the fights themselves: FightReport.)
class LoopReport {
public:
    struct Counts {
        int homeScreens = 0;
        int bonusRolls = 0;
        int interstitials = 0;
        int rewardedVideos = 0;
        long long coinsEarned = 0;
        long long coinsSpent = 0;
        int balance = 0;
        int openingBalance = 0;
        // The shop: times opened, items bought with coins and with videos.
        int shopVisits = 0;
        int coinUnlocks = 0;
        int videoUnlocks = 0;
    };

    void Poll();
    Counts Totals() const;

private:
    bool homeShown_ = false;
    bool startRolling_ = false;
    bool homeRolling_ = false;
    int homeScreens_ = 0;
    int bonusRolls_ = 0;
    CoinTally coins_;
};

}  // namespace App
