#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/CustomFields.h"

namespace Engine {

enum class ProgressionStatus : uint8_t { Start = 0, Complete = 1, Fail = 2 };

// One event as the analytics client sends it.
//
// A design event has a name made of segments separated by ':' ("Shop_Unlocked:Cap"; segments
// may be empty: "Gift_Open:"), an optional value and custom fields (possibly none).
// A progression event has a status and one or two progression names ("Level_0003", "Part_0001").
struct AnalyticsEvent {
    enum class Kind : uint8_t { Design = 0, Progression = 1 };

    Kind kind = Kind::Design;
    // Design events.
    std::string name;
    std::optional<float> value;
    CustomFields fields;
    // Progression events; progression02 is empty when there is only one name.
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression01;
    std::string progression02;

    // A one-line description for logs and test expectations:
    //   design:      name, then " = " value when there is one, then " {key: value, ...}"
    //                with string values quoted when there are fields;
    //   progression: "Start:", "Complete:" or "Fail:" followed by the names joined with ':'.
    // e.g. "Time:Level_0001 = 2.5", "Complete:Level_0001:Part_0002".
    std::string ToString() const;

    // "start", "complete", "fail".
    static std::string_view StatusName(ProgressionStatus status);

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace Engine
