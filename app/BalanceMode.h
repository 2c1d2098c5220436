#pragma once

#include "app/AppOptions.h"

namespace App {

// `fighter --balance`: plays every level of the range from saves placed at it, for every
// loadout and seed, each fight in a headless process of its own (`options.balanceJobs` at a
// time), then writes the tables and the plot into `options.balanceOut` and prints the targets
// missed. The same seed, range and content give the same tables.
//
// Returns the exit code: 0 once the tables are written (targets met or not), 1 when the content
// cannot be read or the tables cannot be written.
int RunBalance(const AppOptions& options);

}  // namespace App
