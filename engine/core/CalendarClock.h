#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace Engine {

// Calendar time (the date and hour of day) for everything that stores or reports it: quit
// times, ad pacing across runs, creation stamps, analytics lines. Game time has its own clock
// (Clock.h); this one is behind a seam too, so that tests can fix the date and assert exact
// values instead of "some time after 2020".
//
// By default Now() is the system clock and UtcOffsetSeconds() the local time zone's offset.
// Main thread only.
class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Seconds local time is ahead of UTC at `when` (negative west of Greenwich).
    static long UtcOffsetSeconds(TimePoint when);

    // Serves `now` from the given source (and the given zone offset) until Restore().
    static void Use(std::function<TimePoint()> now, std::optional<long> utcOffsetSeconds = {});
    // Back to the system clock and the local time zone.
    static void Restore();
};

}  // namespace Engine
