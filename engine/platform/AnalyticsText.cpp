/*
 * Turns a float into text, handling NaN and the infinities first so that std::to_chars only meets
 * finite values.
 */
#include "engine/platform/AnalyticsText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine {

std::string AnalyticsText::Float(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so result.ptr marks the end.
    return std::string(buffer.data(), result.ptr);
}

}  // namespace Engine
