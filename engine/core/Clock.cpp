/*
 * Measures steady-clock seconds from the construction of the RealClock.
 */
#include "engine/core/Clock.h"

namespace Engine {

double RealClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

}  // namespace Engine
