#include "app/ReplayClock.h"

namespace App {

ReplayClock::ReplayClock(std::vector<RunRecording::ClockReading> readings)
    : readings_(std::move(readings)) {
    if (next_ < readings_.size() && readings_[next_].frame == 0) {
        now_ = readings_[next_++].now;
    }
}

void ReplayClock::BeginFrame() {
    ++frame_;
    const double last = now_;
    // Readings of frames already past (a damaged order) are skipped rather than replayed late.
    while (next_ < readings_.size() && readings_[next_].frame < frame_) {
        ++next_;
    }
    if (next_ < readings_.size() && readings_[next_].frame == frame_) {
        now_ = readings_[next_++].now;
    } else {
        now_ = Expected(last, step_);
    }
    step_ = now_ - last;
}

}  // namespace App
