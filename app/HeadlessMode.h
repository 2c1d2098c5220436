#pragma once

#include "app/AppOptions.h"

namespace App {

// Runs without a window, as fast as the CPU allows on the manual clock: first the engine
// showcase, then the sandbox scene for a few seconds of game time with null back ends (the
// autopilot plays), printing what happened. Returns the exit code.
int RunHeadless(const AppOptions& options);

}  // namespace App
