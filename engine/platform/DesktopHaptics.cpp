/*
 * Keeps one rumble function for the whole process and passes it the command for each pattern
 * played.
 */
#include "engine/platform/DesktopHaptics.h"

#include <utility>

#include "engine/core/Application.h"

namespace Engine {

namespace {

DesktopHaptics::RumbleFunction& Hook() {
    static DesktopHaptics::RumbleFunction hook;
    // A static's initializer runs once, at the first Hook() call, so the reset is registered a
    // single time.
    static const bool registered = [] {
        Application::RegisterStaticReset([] { Hook() = nullptr; });
        return true;
    }();
    (void)registered;
    return hook;
}

}  // namespace

void DesktopHaptics::SetRumbleHook(RumbleFunction rumble) {
    Hook() = std::move(rumble);
}

bool DesktopHaptics::HasRumbleHook() {
    return static_cast<bool>(Hook());
}

void DesktopHaptics::PlayPattern(HapticTypes type, const HapticOptions& options) {
    const RumbleFunction& rumble = Hook();
    // Calling an empty std::function would throw.
    if (rumble) {
        rumble(HapticPatterns::Rumble(type, options));
    }
}

}  // namespace Engine
