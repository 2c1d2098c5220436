#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game {
class GameManager;
}

namespace App {

// Counts the coins of a run from the game balance's own announcements
// (GameManager::OnCurrencyChanged): every credit adds to the coins earned, every payment to
// the coins spent, whoever made it (the victory screen, the shop, a gift). Counting starts
// when the game manager is first seen; the balance it had then is the opening balance, so a
// run from a fresh data directory ends with balance = earned - spent.
class CoinTally {
public:
    CoinTally() = default;
    ~CoinTally();
    CoinTally(const CoinTally&) = delete;
    CoinTally& operator=(const CoinTally&) = delete;

    // Once per frame: starts listening once the game manager exists (again if it was replaced).
    void Poll();

    long long Earned() const { return earned_; }
    long long Spent() const { return spent_; }
    // The balance after the last change seen (the opening balance before any).
    int Balance() const { return balance_; }
    // The balance when counting started.
    int Opening() const { return opening_; }

private:
    void OnChanged(int balance, int change);

    Engine::Ref<Game::GameManager> game_;
    Engine::ListenerToken token_{};
    long long earned_ = 0;
    long long spent_ = 0;
    int balance_ = 0;
    int opening_ = 0;
};

}  // namespace App
