/*
 * Keeps a record per fighting style and turns it into advice for the next pick. FightStarted names
 * the style in hand and FightEnded books the result under it, so the two must come in pairs.
 * ChooseStyle and ChooseCard only read those records, and they answer with indexes into the
 * caller's span.
 */
#include "app/GameBotStyleMemory.h"

#include "game/Game/FightingStyle.h"

namespace App {

void GameBotStyleMemory::FightStarted(const Game::FightingStyle* style) {
    current_ = style;
    inFight_ = style != nullptr;
}

void GameBotStyleMemory::FightEnded(bool victory) {
    // A second end for the same fight, or the end of one begun with a null style, is dropped here,
    // so null never gets a record.
    if (!inFight_) {
        return;
    }
    inFight_ = false;
    // This is the only place a record is created, so having one means at least one finished fight.
    Record& record = records_[current_];
    if (victory) {
        ++record.wins;
        record.lossesInARow = 0;
    } else {
        ++record.lossesInARow;
    }
}

int GameBotStyleMemory::Wins(const Game::FightingStyle* style) const {
    const auto found = records_.find(style);
    return found == records_.end() ? 0 : found->second.wins;
}

int GameBotStyleMemory::LossesInARow(const Game::FightingStyle* style) const {
    const auto found = records_.find(style);
    return found == records_.end() ? 0 : found->second.lossesInARow;
}

bool GameBotStyleMemory::Winning() const {
    // One loss in a row still counts as winning; the second makes this false, and a single victory
    // resets the streak.
    return current_ != nullptr && records_.contains(current_) &&
           LossesInARow(current_) < LossesBeforeSwap;
}

GameBotStyleMemory::Choice GameBotStyleMemory::ChooseStyle(
    std::span<const Game::FightingStyle* const> offered) const {
    int inHand = -1;
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i] != nullptr && offered[i] == current_) {
            inHand = static_cast<int>(i);
        }
    }
    if (inHand < 0 || !records_.contains(current_)) {
        return {};  // nothing to keep: any style will do
    }
    if (Winning()) {
        return {inHand, -1};
    }
    // Losing with it: back to the offered style that has won the most, else any other.
    Choice choice{-1, inHand};
    int mostWins = 0;
    for (size_t i = 0; i < offered.size(); ++i) {
        // The style in hand counts as 0 wins and the comparison is strict, so it can't be chosen
        // again and ties go to the earlier entry. Losing with entry 0 while entries 1 and 2 have 1
        // and 3 wins gives {2, -1}; if neither has won, {-1, 0} stays.
        const int wins = static_cast<int>(i) == inHand ? 0 : Wins(offered[i]);
        if (offered[i] != nullptr && wins > mostWins) {
            mostWins = wins;
            choice = {static_cast<int>(i), -1};
        }
    }
    return choice;
}

GameBotStyleMemory::Choice GameBotStyleMemory::ChooseCard(
    std::span<const Game::FightingStyle* const> cards) const {
    if (!Winning()) {
        return {};
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] != nullptr && cards[i]->Attacks.empty()) {
            return {static_cast<int>(i), -1};
        }
    }
    return {};
}

}  // namespace App
