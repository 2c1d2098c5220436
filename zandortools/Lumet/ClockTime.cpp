/*
 * Turns the system time into local hours, minutes and seconds, or all zeros when the conversion
 * fails.
 */
#include "zandortools/Lumet/ClockTime.h"

#include <ctime>

namespace ZandorTools::Lumet {

ClockTime ClockTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    return ClockTime{local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace ZandorTools::Lumet
