#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/gl/WindowSettings.h"

namespace Engine {

class GlRenderer;
class SdlInput;
class SdlWindow;

// The window back end of the running Application: the SDL window with its GL context, the
// renderer and the input. Its companion WindowEventPump (see WindowEventPump.h) hands the window's
// events to the engine at the start of every frame; in the Render stage, after every other system
// (the UI has laid itself out by then), this draws the frame, writes a requested screenshot,
// presents, and paces the loop to WindowSettings::maxFramesPerSecond. Closing the window quits the
// Application. The drawable size is the Screen's resolution (and so the UI's and the cameras'
// size).
//
// Lifetime: Open() installs it on the running Application, which owns it; Shutdown (when the
// Application goes) releases the GL objects, then the window.
class WindowSystem final : public EngineSystem {
public:
    // What the window measured since it opened.
    struct FrameStats {
        uint64_t presented = 0;
        // Wall time from the first present to the last one.
        double presentSeconds = 0.0;
        // Process CPU time (all threads, the software rasteriser's too) over the same frames.
        double cpuSeconds = 0.0;
        // Wall time spent in frames minus the pacing sleeps.
        double busySeconds = 0.0;
    };

    WindowSystem();
    ~WindowSystem() override;

    // Opens the window and its renderer on the running Application. Returns nullptr (with a
    // log line saying why) where no display or no OpenGL 3.3 is available; nothing is
    // installed then, so the caller can run headless.
    static WindowSystem* Open(const WindowSettings& settings = {});
    static WindowSystem* Find();

    // After every other system's Render (the UI's canvas update runs at −1000).
    int StageOrder() const override { return 1000; }
    void Render() override;
    void Shutdown() override;

    // Handles the window's pending events (the WindowEventPump calls it in the Input stage).
    void PumpEvents();

    // Writes a PNG of frame number `frame` (Time::FrameCount) as it is presented. One request
    // at a time; a new one replaces it.
    void CaptureFrame(uint64_t frame, std::string path);
    // Whether the last capture was written (false before one happened).
    bool CaptureWritten() const { return captureWritten_; }

    // Called after every present with the frame number (the app prints its first frame, ends
    // a screenshot run...).
    std::function<void(uint64_t frame)> afterPresent;

    // Gamepad rumble, both motors' strengths 0..1 (see SdlInput::Rumble); false without a pad.
    bool Rumble(float lowFrequency, float highFrequency, float seconds);

    const FrameStats& Stats() const { return stats_; }
    // When the launch colour (WindowSettings::launchColor) was presented, if it was.
    std::optional<std::chrono::steady_clock::time_point> LaunchScreenPresented() const {
        return launchPresented_;
    }
    // "OpenGL <version> on <renderer> (<SDL video driver>)".
    const std::string& Driver() const { return driver_; }
    SdlWindow* Window() const { return window_.get(); }

private:
    void ApplyDrawableSize();
    void Pace();

    WindowSettings settings_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::string driver_;
    int width_ = 1;
    int height_ = 1;

    uint64_t captureFrame_ = 0;
    std::string capturePath_;
    bool captureWritten_ = false;
    std::vector<uint8_t> capturePixels_;

    FrameStats stats_;
    std::chrono::steady_clock::time_point frameStart_{};
    // When the last paced frame was due to end (see Pace).
    std::chrono::steady_clock::time_point deadline_{};
    std::chrono::steady_clock::time_point firstPresent_{};
    std::optional<std::chrono::steady_clock::time_point> launchPresented_;
    double firstPresentCpu_ = 0.0;
};

}  // namespace Engine
