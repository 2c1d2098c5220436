/*
 * Follows the game manager's currency event and keeps running totals; Poll subscribes and takes
 * the opening balance, OnChanged updates the totals, and the destructor unsubscribes.
 */
#include "app/CoinTally.h"

#include "game/Game/GameManager.h"

namespace App {

CoinTally::~CoinTally() {
    if (Game::GameManager* game = game_.Get(); game != nullptr) {
        game->OnCurrencyChanged.RemoveListener(token_);
    }
}

void CoinTally::Poll() {
    if (game_) {
        return;
    }
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    game_ = game;
    balance_ = game->PlayerCurrency();
    opening_ = balance_;
    // The listener captures this, so it must be removed before the tally goes away.
    token_ = game->OnCurrencyChanged.AddListener(
        [this](int balance, int change) { OnChanged(balance, change); });
}

void CoinTally::OnChanged(int balance, int change) {
    if (change > 0) {
        earned_ += change;
    } else {
        // Payments arrive as negative changes: -30 raises the spent total by 30.
        spent_ -= change;
    }
    balance_ = balance;
}

}  // namespace App
