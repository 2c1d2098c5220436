#pragma once

#include <chrono>

namespace Engine {

// The source of real time for the main loop. Injected so that tests and headless runs decide
// exactly how much time each frame takes.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary origin; never decreases.
    virtual double Now() = 0;
    // Called once at the start of every frame, before Now() is read.
    virtual void BeginFrame() {}
};

// Wall-clock time from the steady clock, for the windowed game.
class RealClock final : public IClock {
public:
    double Now() override;

private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

// Time that moves only when told to: by `frameStep` seconds at the start of every frame
// (default 1/60 s; 0 stops the automatic advance), plus whatever Advance adds in between.
class ManualClock final : public IClock {
public:
    explicit ManualClock(double frameStep = 1.0 / 60.0) : frameStep_(frameStep) {}

    double Now() override { return now_; }
    void BeginFrame() override { now_ += frameStep_; }

    void Advance(double seconds) { now_ += seconds; }
    double FrameStep() const { return frameStep_; }
    void FrameStep(double seconds) { frameStep_ = seconds; }

private:
    double now_ = 0.0;
    double frameStep_;
};

}  // namespace Engine
