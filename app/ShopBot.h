#pragma once

#include "engine/math/Random.h"

namespace Engine {
class Button;
class Selectable;
}

namespace App {

// The bot's shopping: on the start screen it opens the shop whenever the shop button shows its
// badge (a coin unlock is affordable), and now and then without one to look for a video offer.
// In the shop it buys with coins while it can (switching to a tab that shows a badge), on some
// visits (and on every visit without a badge) takes the video unlock, on some buys towards a
// video item from its cell, and then leaves.
// Whether a visit tries videos is drawn once per visit from the bot's random source.
class ShopBot {
public:
    // Chance that a visit tries the video unlock, and a video item's cell.
    static constexpr float VideoUnlockChance = 0.5f;
    static constexpr float VideoItemChance = 0.35f;
    // Without a badge, the shop is looked at on every this-many-th level.
    static constexpr int LookEveryLevels = 4;
    // Saved level index from which the bot shops at all: it plays the first levels with the shop
    // button there (from index 1) as it always did, straight into the fight.
    static constexpr int ShopsFromLevel = 2;
    // Seconds of a visit the bot waits for a video to be ready when it means to watch one.
    static constexpr double VideoWaitSeconds = 5.0;

    // The button to tap now, or null when the shop has nothing to do with what is on screen.
    // Asking again before the tap gives the same answer.
    Engine::Button* Choice(Engine::RandomSource& random);
    // The bot tapped `button` (the last choice or another one).
    void Tapped(const Engine::Selectable* button);

private:
    enum class Kind { Other, VideoUnlock, VideoItem, Look };

    Engine::Button* InShop(Engine::RandomSource& random);
    Engine::Button* OnStartScreen();

    int seenVisits_ = -1;
    bool tryVideo_ = false;
    bool tryVideoItem_ = false;
    bool videoTried_ = false;
    bool videoItemTried_ = false;
    // Unscaled time until which a visit that tries a video waits for one.
    double videoWaitUntil_ = 0.0;
    int lookedAtLevel_ = -1;
    bool lookVisit_ = false;
    const Engine::Button* choice_ = nullptr;
    Kind kind_ = Kind::Other;
};

}  // namespace App
