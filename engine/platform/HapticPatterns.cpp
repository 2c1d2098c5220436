/*
 * Maps haptic types to rumble commands and names through one constant table. Rumble and Name both
 * look up their row with Find, which gives null for a value outside the table; they then fall back
 * to a zero command and "Unknown".
 */
#include "engine/platform/HapticPatterns.h"

#include <array>
#include <cstddef>

namespace Engine {

namespace {

// A row holds no type of its own, so its position alone ties it to a HapticTypes value.
struct Pattern {
    std::string_view name;
    RumbleCommand rumble;
};

// Indexed by HapticTypes.
constexpr std::array<Pattern, 10> kPatterns{{
    {"Selection", {0.0f, 0.25f, 0.02f}},
    {"Success", {0.3f, 0.6f, 0.15f}},
    {"Warning", {0.5f, 0.5f, 0.2f}},
    {"Failure", {0.8f, 0.4f, 0.3f}},
    {"LightImpact", {0.2f, 0.4f, 0.04f}},
    {"MediumImpact", {0.5f, 0.5f, 0.06f}},
    {"HeavyImpact", {1.0f, 0.6f, 0.08f}},
    {"RigidImpact", {0.3f, 1.0f, 0.03f}},
    {"SoftImpact", {0.6f, 0.1f, 0.08f}},
    {"None", {0.0f, 0.0f, 0.0f}},
}};

const Pattern* Find(HapticTypes type) {
    // A negative value would become a huge index here, so the single comparison below rejects both
    // ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kPatterns.size() ? &kPatterns[index] : nullptr;
}

}  // namespace

RumbleCommand HapticPatterns::Rumble(HapticTypes type, const HapticOptions& options) {
    const Pattern* pattern = Find(type);
    if (pattern == nullptr || type == HapticTypes::None) {
        return {};
    }
    RumbleCommand rumble = pattern->rumble;
    // Only the strengths scale, not the duration: Success at intensity 0.5 gives 0.15 and 0.3,
    // still for 0.15 s.
    rumble.lowFrequency *= options.intensity;
    rumble.highFrequency *= options.intensity;
    return rumble;
}

std::string_view HapticPatterns::Name(HapticTypes type) {
    const Pattern* pattern = Find(type);
    return pattern != nullptr ? pattern->name : std::string_view("Unknown");
}

}  // namespace Engine
