#pragma once

#include <map>
#include <span>

namespace Game {
class FightingStyle;
}

namespace App {

// What the bot remembers of its fights per style, and the choices a player makes from it: the
// style in hand is kept while it wins and dropped only after it has been losing; a roll adds a
// power-up to a style that wins rather than a style the bot would not use.
class GameBotStyleMemory {
public:
    // Lost fights in a row with the style in hand after which the bot tries another one.
    static constexpr int LossesBeforeSwap = 2;

    // A style choice: the offered entry to take, or none (-1) with the entry not to take (-1:
    // any), left to chance among the rest.
    struct Choice {
        int take = -1;
        int avoid = -1;
    };

    // A fight begins with `style` in hand (null: none known).
    void FightStarted(const Game::FightingStyle* style);
    // The fight begun last ended; no effect without one.
    void FightEnded(bool victory);

    // The style of the last fight begun, null before any.
    const Game::FightingStyle* Current() const { return current_; }
    int Wins(const Game::FightingStyle* style) const;
    // Lost fights in a row with `style`, up to its last fight.
    int LossesInARow(const Game::FightingStyle* style) const;
    // The style in hand has fought and has not been losing.
    bool Winning() const;

    // Which of the offered styles (the start screen's row, in order; null entries are not
    // styles) to fight with.
    Choice ChooseStyle(std::span<const Game::FightingStyle* const> offered) const;
    // Which of the roll's cards (in order; power-ups have no attacks) to pick.
    Choice ChooseCard(std::span<const Game::FightingStyle* const> cards) const;

private:
    struct Record {
        int wins = 0;
        int lossesInARow = 0;
    };

    std::map<const Game::FightingStyle*, Record> records_;
    const Game::FightingStyle* current_ = nullptr;
    bool inFight_ = false;
};

}  // namespace App
