/*
 * Appends each played pattern to a list and counts the entries of one type.
 */
#include "engine/platform/RecordingHaptics.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace Engine {

size_t RecordingHaptics::Count(HapticTypes type) const {
    return static_cast<size_t>(std::count_if(
        calls_.begin(), calls_.end(), [type](const Call& call) { return call.type == type; }));
}

void RecordingHaptics::PlayPattern(HapticTypes type, const HapticOptions& options) {
    // Playing without an Application is allowed and is recorded as frame 0.
    const Application* app = Application::CurrentOrNull();
    calls_.push_back(Call{type, options, app != nullptr ? app->TimeValues().frameCount : 0});
}

}  // namespace Engine
