#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/IHaptics.h"

namespace Engine {

// Test haptics: remembers every pattern played, in order, with the frame it was played in.
class RecordingHaptics final : public IHaptics {
public:
    struct Call {
        HapticTypes type = HapticTypes::None;
        HapticOptions options;
        // Engine::Time::FrameCount() at the call (0 without a running Application).
        uint64_t frame = 0;
    };

    const std::vector<Call>& Calls() const { return calls_; }
    size_t Count(HapticTypes type) const;
    void Clear() { calls_.clear(); }

protected:
    void PlayPattern(HapticTypes type, const HapticOptions& options) override;

private:
    std::vector<Call> calls_;
};

}  // namespace Engine
