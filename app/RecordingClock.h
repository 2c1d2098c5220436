#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"

namespace App {

// A clock that passes another's readings on and reports each one: once when it is made (the
// Application's origin, reading 0) and once per frame (reading n in frame n). Within a frame
// Now() keeps the frame's reading, so what is reported is exactly what the frame saw.
class RecordingClock final : public Engine::IClock {
public:
    using Reading = std::function<void(uint64_t frame, double now)>;

    RecordingClock(std::unique_ptr<Engine::IClock> inner, Reading reading);

    double Now() override { return now_; }
    void BeginFrame() override;

private:
    std::unique_ptr<Engine::IClock> inner_;
    Reading reading_;
    uint64_t frame_ = 0;
    double now_ = 0.0;
};

}  // namespace App
