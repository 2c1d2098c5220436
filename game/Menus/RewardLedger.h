#pragma once

namespace Menus {

// What the reward screens around the fight gave in this run: chest-room visits and their
// chests, gifts, boss rewards and offline earnings, with the currency each source credited.
// The screens count here as they pay; the headless report reads it. Forgotten with the
// Application.
class RewardLedger {
public:
    struct Counts {
        int chestroomVisits = 0;
        int chestsOpened = 0;
        int topPrizes = 0;
        int chestCoins = 0;
        int giftsOffered = 0;
        int giftsTaken = 0;
        int bossRewards = 0;
        int bossStylesBought = 0;
        int bossStyleCoinsSpent = 0;
        int freeCoins = 0;
        int bossVideoCoins = 0;
        int offlineScreens = 0;
        int offlineCoins = 0;
    };

    RewardLedger() = delete;

    static Counts& Get();
};

}  // namespace Menus
