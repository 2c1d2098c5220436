#pragma once

#include "app/AppOptions.h"
#include "app/RunTape.h"

namespace App {

// Plays the game without a window, as fast as the CPU allows on the manual clock (1/60 s per
// frame) with null back ends: the bot plays the game scene through its real screens until
// `options.levels` fights have ended, printing a line per fight and the run's summary, and
// writing the report to `options.report` when one is named. A run that has not finished after
// StuckSecondsPerFight of game time per fight asked for stops with a line saying so.
//
// With a `tape` (a recorder or a replayer) the run's clock and frames go through it, and a
// replay plays the recorded frames instead of counting fights.
//
// Returns the exit code: 0, 1 for a stuck run or a report that could not be written, else the
// tape's (RunTape::Finish).
int RunHeadless(const AppOptions& options, RunTape* tape = nullptr);

// Game seconds a headless run allows for each fight it was asked to play.
inline constexpr double StuckSecondsPerFight = 300.0;

}  // namespace App
