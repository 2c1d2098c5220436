#pragma once

#include <string>

namespace App {

// What a run did around its fights: home screens shown, bonus-card rolls started, and the
// advertisements the player saw (interstitials displayed, rewarded videos watched to the end).
// Poll() once per frame, after the engine's frame, notices screens and rolls as they start.
// (Changes of world and boss fights are read off the fights themselves: FightReport.)
class LoopReport {
public:
    struct Counts {
        int homeScreens = 0;
        int bonusRolls = 0;
        int interstitials = 0;
        int rewardedVideos = 0;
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
};

}  // namespace App
