#pragma once

#include <string>

namespace Engine {

// Text forms of numbers in analytics event names and logs, independent of any locale.
class AnalyticsText {
public:
    AnalyticsText() = delete;

    // The shortest text that reads back as exactly `value`: "0.1", "3", "-2.5", "1e+10";
    // "NaN", "Infinity" and "-Infinity" for the values that are not finite.
    static std::string Float(float value);
};

}  // namespace Engine
