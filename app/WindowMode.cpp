#include "app/WindowMode.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/Console.h"
#include "app/EngineSetup.h"
#include "app/FightReport.h"
#include "app/GameBot.h"
#include "app/GameKeys.h"
#include "app/GameSession.h"
#include "app/ProcessStats.h"
#include "app/ScreenshotInfo.h"
#include "content/scene/menus/MenuPalette.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/render/gl/WindowSystem.h"
#include "zandortools/Lumet/LumetGUI.h"

namespace App {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void InstallRumble() {
    Engine::DesktopHaptics::SetRumbleHook([](const Engine::RumbleCommand& command) {
        if (Engine::WindowSystem* window = Engine::WindowSystem::Find(); window != nullptr) {
            window->Rumble(command.lowFrequency, command.highFrequency, command.seconds);
        }
    });
}

void PrintFrameStats(const Engine::WindowSystem::FrameStats& stats) {
    if (stats.presented <= 1) {
        return;
    }
    const double frames = static_cast<double>(stats.presented - 1);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%llu frames presented: %.2f ms per frame, %.2f ms busy and %.2f ms of CPU per "
                  "frame; resident memory %.1f MB (peak %.1f MB)",
                  static_cast<unsigned long long>(stats.presented),
                  stats.presentSeconds * 1000.0 / frames, stats.busySeconds * 1000.0 / frames,
                  stats.cpuSeconds * 1000.0 / frames, ProcessStats::ResidentMegabytes(),
                  ProcessStats::PeakResidentMegabytes());
    Engine::Log::Info(line);
}

// Frames before the last one at which --inspector opens the inspector: its panels are laid out
// one frame after they are built.
constexpr uint64_t InspectorLeadFrames = 3;

void OpenInspector(const std::string& tab) {
    ZandorTools::Lumet::LumetGUI* inspector = ZandorTools::Lumet::LumetGUI::Instance();
    if (inspector == nullptr) {
        Engine::Log::Warning("--inspector: the scene has no inspector");
        return;
    }
    if (!inspector->shown) {
        inspector->Show();
    }
    if (tab == "logs") {
        inspector->OpenLogs();
    } else {
        inspector->OpenAgents();
    }
}

}  // namespace

bool RunWindow(const AppOptions& options, std::chrono::steady_clock::time_point launch,
               int& exitCode, RunTape* tape) {
    const uint64_t lastFrame = options.LastFrame();
    const bool capture = options.Capturing();
    std::unique_ptr<Engine::IClock> clock;
    if (capture) {
        clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    } else {
        clock = std::make_unique<Engine::RealClock>();
    }
    if (tape != nullptr) {
        tape->Starting("window", options.BotPlays());
        clock = tape->Clock(std::move(clock));
    }
    auto app = StartEngine(options, std::move(clock));
    const double engineSeconds = SecondsSince(launch);

    Engine::WindowSettings settings;
    // The splash's own backdrop, so the launch screen runs into the splash.
    settings.launchColor = Content::MenuPalette::SplashBase;
    if (capture) {
        settings.maxFramesPerSecond = 0;  // as fast as it draws
        settings.vsync = false;
    }
    Engine::WindowSystem* window = Engine::WindowSystem::Open(settings);
    const double windowSeconds = SecondsSince(launch);
    if (window == nullptr) {
        return false;
    }
    Engine::Log::Info("Window: " + window->Driver());
    const auto launchScreen = window->LaunchScreenPresented();
    if (launchScreen) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "first frame after %.0f ms (the launch screen; engine %.0f ms, window %.0f "
                      "ms)",
                      std::chrono::duration<double, std::milli>(*launchScreen - launch).count(),
                      engineSeconds * 1000.0,
                      std::chrono::duration<double, std::milli>(*launchScreen - launch).count() -
                          engineSeconds * 1000.0);
        Engine::Log::Info(line);
    }
    // The pad's motors and the keys, next to the window (the headless mode has neither).
    InstallRumble();
    app->GetSystem<GameKeys>();

    GameSession session;
    const double sessionSeconds = SecondsSince(launch);
    FightReport report;
    std::optional<GameBot> bot;
    if (options.BotPlays()) {
        bot.emplace(options.seed);
    }

    bool ok = true;
    bool soundOpen = false;
    window->afterPresent = [&](uint64_t frame) {
        if (frame == 1) {
            const double first = SecondsSince(launch);
            char line[160];
            std::snprintf(
                line, sizeof line,
                "%s after %.0f ms (engine %.0f ms, window and renderer %.0f ms, game %.0f "
                "ms, first frame %.0f ms)",
                launchScreen ? "first game frame" : "first frame", first * 1000.0,
                engineSeconds * 1000.0, (windowSeconds - engineSeconds) * 1000.0,
                (sessionSeconds - windowSeconds) * 1000.0, (first - sessionSeconds) * 1000.0);
            Engine::Log::Info(line);
        }
        if (lastFrame == 0 || frame < lastFrame) {
            return;
        }
        if (!options.screenshotInfo.empty()) {
            ok = ScreenshotInfo::Write(options.screenshotInfo, frame) && ok;
        }
        if (!options.screenshot.empty()) {
            ok = window->CaptureWritten() && ok;
            if (window->CaptureWritten()) {
                Console::Line("screenshot of frame " + std::to_string(frame) + " written to " +
                              options.screenshot);
            }
        }
        Engine::Application::Current().Quit();
    };
    if (!options.screenshot.empty()) {
        window->CaptureFrame(lastFrame, options.screenshot);
    }
    const uint64_t inspectorFrame =
        lastFrame > InspectorLeadFrames ? lastFrame - InspectorLeadFrames : 1;
    while (!app->IsQuitting()) {
        if (tape != nullptr) {
            tape->BeforeFrame();
        }
        app->Frame();
        if (!options.inspector.empty() && Engine::Time::FrameCount() == inspectorFrame) {
            OpenInspector(options.inspector);
        }
        if (!soundOpen) {
            // The sound card once the first frame is up: opening it takes a tenth of a second
            // or more (longer where no device answers), which the first picture need not wait
            // for; a sound started in the first frame is mixed from the second on. It closes
            // only its own part of SDL, never SDL as a whole: SDL's video stays up until the
            // process ends, or the OpenGL driver would be unloaded with memory it still holds
            // (see SdlWindow's destructor).
            app->GetSystem<Engine::SdlAudioDevice>();
            soundOpen = true;
        }
        report.Poll();
        if (tape != nullptr) {
            tape->AfterFrame(report);
            // A window plays until it is closed: no count of fights ends it.
            if (!tape->KeepPlaying(report.Fights().size(), std::numeric_limits<size_t>::max())) {
                app->Quit();
            }
        }
        if (bot) {
            bot->Tick();
        }
    }
    PrintFrameStats(window->Stats());
    const double seconds = SecondsSince(launch);
    Console::Line(report.Summary(seconds));
    ok = report.WriteJson(options.report, seconds) && ok;
    const int tapeCode = tape != nullptr ? tape->Finish(report) : 0;
    // The scene refers to the session's content: it goes first, with the Application.
    app.reset();
    exitCode = ok ? tapeCode : 1;
    return true;
}

}  // namespace App
