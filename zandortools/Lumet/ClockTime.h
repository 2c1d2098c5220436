#pragma once

#include <functional>

namespace ZandorTools::Lumet {

// A time of day on the device's clock, as the log list stamps its lines.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The device's local time now.
    static ClockTime Now();
};

// Where the inspector reads the time of day; tests give it a fixed one.
using DeviceClock = std::function<ClockTime()>;

}  // namespace ZandorTools::Lumet
