/*
 * Draws a throttled status line, with times counted from the start point given to the constructor.
 */
#include "app/ProgressLine.h"

#include <cstdio>

#include "app/Console.h"

namespace App {

void ProgressLine::Update(size_t fightsDone, size_t fightsWanted, int wins, double gameSeconds) {
    if (!Console::OutputIsTerminal()) {
        return;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // A negative lastDrawn_ means nothing is drawn yet. After a draw at 1.0 s the next waits until
    // 1.25 s. Past this check elapsed is at least 1, so it can divide below.
    if (elapsed < ShowAfterSeconds || (lastDrawn_ >= 0.0 && elapsed - lastDrawn_ < RedrawSeconds)) {
        return;
    }
    lastDrawn_ = elapsed;
    char line[160];
    std::snprintf(line, sizeof line, "%zu of %zu fights, %d won, %.0f x real time, %.1f s",
                  fightsDone, fightsWanted, wins, gameSeconds / elapsed, elapsed);
    Console::Progress(line);
}

void ProgressLine::Finish() {
    Console::ClearProgress();
}

}  // namespace App
