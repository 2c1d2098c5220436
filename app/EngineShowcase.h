#pragma once

#include "app/AppOptions.h"

namespace App {

// What the executable does until the fight exists: boots the engine headless, runs a few seconds
// of game time with components, routines and tweens (and a slow-motion dip of the time scale),
// keeps a launch counter in the data directory, and prints what happened. Returns the exit code.
int RunEngineShowcase(const AppOptions& options);

}  // namespace App
