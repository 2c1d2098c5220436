/*
 * Reads the wrapped clock once at construction and once per BeginFrame(), storing each value
 * before reporting it.
 */
#include "app/RecordingClock.h"

namespace App {

RecordingClock::RecordingClock(std::unique_ptr<Engine::IClock> inner, Reading reading)
    : inner_(std::move(inner)), reading_(std::move(reading)) {
    now_ = inner_->Now();
    reading_(0, now_);
}

void RecordingClock::BeginFrame() {
    inner_->BeginFrame();
    now_ = inner_->Now();
    reading_(++frame_, now_);
}

}  // namespace App
