#pragma once

#include <chrono>

#include "app/AppOptions.h"

namespace App {

// Plays the scene in a window: the real clock (or, for a screenshot run, one frame of 1/60 s per
// frame so a given frame always shows the same moment), the SDL/OpenGL back ends, until the
// window closes, Escape is pressed, or the frame options say to stop. Prints "first frame after
// N ms" (from `launch`) when the first frame is presented, and the frame times and memory when it
// ends.
//
// Returns false without running anything when no window can be opened (the caller runs
// headless instead); otherwise sets `exitCode`.
bool RunWindow(const AppOptions& options, std::chrono::steady_clock::time_point launch,
               int& exitCode);

}  // namespace App
