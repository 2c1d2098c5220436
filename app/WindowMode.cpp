#include "app/WindowMode.h"

#include <cstdio>
#include <memory>

#include "app/EngineSetup.h"
#include "app/ProcessStats.h"
#include "app/Sandbox.h"
#include "engine/core/Log.h"
#include "engine/render/gl/WindowSystem.h"

namespace App {

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

bool RunWindow(const AppOptions& options, std::chrono::steady_clock::time_point launch,
               int& exitCode) {
    const uint64_t lastFrame = options.LastFrame();
    const bool capture = !options.screenshot.empty() || !options.screenshotInfo.empty();
    // A screenshot run steps a fixed 1/60 s per frame, so frame N always shows the same moment
    // of the match; a played run follows the wall clock.
    std::unique_ptr<Engine::IClock> clock;
    if (capture) {
        clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    } else {
        clock = std::make_unique<Engine::RealClock>();
    }
    auto app = StartEngine(options, std::move(clock));

    Engine::WindowSettings settings;
    if (capture) {
        settings.maxFramesPerSecond = 0;  // as fast as it draws
        settings.vsync = false;
    }
    Engine::WindowSystem* window = Engine::WindowSystem::Open(settings);
    if (window == nullptr) {
        return false;
    }
    Engine::Log::Info("Window: " + window->Driver());

    // ---- Sound: the SDL audio device system is installed here, next to the window. ----

    Sandbox sandbox = Sandbox::Build();
    bool ok = true;
    window->afterPresent = [&](uint64_t frame) {
        if (frame == 1) {
            std::printf("first frame after %.0f ms\n", MillisecondsSince(launch));
        }
        if (lastFrame == 0 || frame < lastFrame) {
            return;
        }
        if (!options.screenshotInfo.empty()) {
            ok = sandbox.WriteScreenshotInfo(options.screenshotInfo, frame) && ok;
        }
        if (!options.screenshot.empty()) {
            ok = window->CaptureWritten() && ok;
            if (window->CaptureWritten()) {
                std::printf("screenshot of frame %llu written to %s\n",
                            static_cast<unsigned long long>(frame), options.screenshot.c_str());
            }
        }
        Engine::Application::Current().Quit();
    };
    if (!options.screenshot.empty()) {
        window->CaptureFrame(lastFrame, options.screenshot);
    }
    while (!app->IsQuitting()) {
        app->Frame();
    }
    const Engine::WindowSystem::FrameStats stats = window->Stats();
    if (stats.presented > 1) {
        const double frames = static_cast<double>(stats.presented - 1);
        std::printf(
            "%llu frames presented: %.2f ms per frame, %.2f ms busy and %.2f ms of CPU per "
            "frame; resident memory %.1f MB (peak %.1f MB)\n",
            static_cast<unsigned long long>(stats.presented),
            stats.presentSeconds * 1000.0 / frames, stats.busySeconds * 1000.0 / frames,
            stats.cpuSeconds * 1000.0 / frames, ProcessStats::ResidentMegabytes(),
            ProcessStats::PeakResidentMegabytes());
    }
    std::printf("%s\n", sandbox.Summary().c_str());
    exitCode = ok ? 0 : 1;
    return true;
}

}  // namespace App
