#pragma once

#include <chrono>

namespace App {

// The line a long run keeps up to date at the bottom of a terminal: fights done of the asked
// number, wins, the speed in times real time and the seconds elapsed. It appears once the run
// has taken ShowAfterSeconds and is redrawn at most every RedrawSeconds; off a terminal nothing
// of it is written (see Console).
class ProgressLine {
public:
    static constexpr double ShowAfterSeconds = 1.0;
    static constexpr double RedrawSeconds = 0.25;

    explicit ProgressLine(std::chrono::steady_clock::time_point start) : start_(start) {}

    // `gameSeconds`: the game time played so far.
    void Update(size_t fightsDone, size_t fightsWanted, int wins, double gameSeconds);
    // Takes the line off the terminal for good.
    void Finish();

private:
    std::chrono::steady_clock::time_point start_;
    double lastDrawn_ = -1.0;
};

}  // namespace App
