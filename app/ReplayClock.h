#pragma once

#include <cstdint>
#include <vector>

#include "app/RunRecording.h"
#include "engine/core/Clock.h"

namespace App {

// The clock of a recorded run, reading for reading: a frame with a recorded reading takes it,
// any other frame steps on by the last frame's step (which is how the recorder left such frames
// out), so every frame sees the very value it saw when recorded.
class ReplayClock final : public Engine::IClock {
public:
    explicit ReplayClock(std::vector<RunRecording::ClockReading> readings);

    double Now() override { return now_; }
    void BeginFrame() override;

    // The value the recorder expects for the next reading after `last`, `step` apart; a
    // reading that equals it is left out of the recording.
    static double Expected(double last, double step) { return last + step; }

private:
    std::vector<RunRecording::ClockReading> readings_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
    double now_ = 0.0;
    double step_ = 0.0;
};

}  // namespace App
