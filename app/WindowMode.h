#pragma once

#include <chrono>

#include "app/AppOptions.h"
#include "app/RunTape.h"

namespace App {

// Plays the game scene in a window: the SDL/OpenGL back ends, the sound card, gamepad rumble
// for the haptics, the mouse and touches on the interface and the keys of GameKeys; the bot
// too with --bot. A played run follows the real clock until the window closes, Escape is
// pressed or the frame options say to stop. A screenshot run (--screenshot or
// --screenshot-info) steps a fixed 1/60 s per frame with the bot playing, so frame N always
// shows the same moment of the same game, writes the PNG and its sidecar (see ScreenshotInfo)
// after frame N is presented, and exits.
//
// Logs "first frame after N ms" (from `launch`) when the launch screen (the splash's backdrop
// colour, shown as soon as the window exists) is presented, "first game frame after N ms" when
// the game's first frame is, and the frame times and the memory when it ends; prints a line per
// fight and the fights' summary. With a `tape` (a recorder or a replayer) the clock and the frames
// go through it; a replay ends after its recorded frames.
//
// Returns false without running anything when no window can be opened (the caller runs
// headless instead); otherwise sets `exitCode`.
bool RunWindow(const AppOptions& options, std::chrono::steady_clock::time_point launch,
               int& exitCode, RunTape* tape = nullptr);

}  // namespace App
