/*
 * Serves the date and zone offset from one process-wide source, asking the system for whichever
 * part is not replaced.
 */
#include "engine/core/CalendarClock.h"

#include <ctime>
#include <utility>

namespace Engine {

namespace {

struct CalendarSource {
    std::function<CalendarClock::TimePoint()> now;
    std::optional<long> utcOffsetSeconds;
};

CalendarSource& Source() {
    static CalendarSource source;
    return source;
}

}  // namespace

CalendarClock::TimePoint CalendarClock::Now() {
    const CalendarSource& source = Source();
    return source.now ? source.now() : std::chrono::system_clock::now();
}

long CalendarClock::UtcOffsetSeconds(TimePoint when) {
    // Tests whether an offset is present, not its value, so a fixed 0 (UTC) still counts.
    if (const std::optional<long> fixed = Source().utcOffsetSeconds) {
        return *fixed;
    }
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Includes daylight saving in force at `when`: UTC+2 gives 7200.
    return local.tm_gmtoff;
}

void CalendarClock::Use(std::function<TimePoint()> now, std::optional<long> utcOffsetSeconds) {
    // Replaces both fields, so omitting the offset drops one fixed earlier.
    Source() = CalendarSource{std::move(now), utcOffsetSeconds};
}

void CalendarClock::Restore() {
    Source() = CalendarSource{};
}

}  // namespace Engine
