#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace App {

// Makes and boots the Application every mode of the program runs in: the data and content
// folders from the options, the toolkit's start-up scans, the seed, and `clock` (a manual clock
// of 1/60 s per frame when none is given).
std::unique_ptr<Engine::Application> StartEngine(const AppOptions& options,
                                                 std::unique_ptr<Engine::IClock> clock = {});

}  // namespace App
