#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/CalendarClock.h"

namespace TestSupport {

// The calendar stands still at one instant (UTC, zone offset 0) while this object lives.
class FixedCalendar {
public:
    // 2025-01-01 00:00:00 UTC.
    static constexpr std::int64_t kUnixSeconds = 1735689600;

    explicit FixedCalendar(std::int64_t unixSeconds = kUnixSeconds) {
        const auto at = Engine::CalendarClock::TimePoint(std::chrono::seconds(unixSeconds));
        Engine::CalendarClock::Use([at] { return at; }, 0L);
    }
    ~FixedCalendar() { Engine::CalendarClock::Restore(); }
    FixedCalendar(const FixedCalendar&) = delete;
    FixedCalendar& operator=(const FixedCalendar&) = delete;
};

}  // namespace TestSupport
