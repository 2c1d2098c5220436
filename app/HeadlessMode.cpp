#include "app/HeadlessMode.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/Console.h"
#include "app/EngineSetup.h"
#include "app/FightReport.h"
#include "app/GameBot.h"
#include "app/GameKeys.h"
#include "app/GameSession.h"
#include "app/ProcessStats.h"
#include "app/ProgressLine.h"
#include "app/StartupChecks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/UiEventSystem.h"

namespace App {

int RunHeadless(const AppOptions& options, RunTape* tape) {
    if (options.Capturing()) {
        Engine::Log::Warning("Screenshots need a window; none is written headless");
    }
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Engine::IClock> clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    // A replay has the bot only when its recording had.
    const bool botPlays = options.replay.empty() || options.bot;
    if (tape != nullptr) {
        tape->Starting("headless", botPlays);
        clock = tape->Clock(std::move(clock));
    }
    auto app = StartEngine(options, std::move(clock));
    // The cameras and the interface take the Screen's size, as they would from a window.
    Engine::ScreenSizeSync::Install();
    if (tape != nullptr) {
        // A window's recording presses keys.
        app->GetSystem<GameKeys>();
    }
    char banner[160];
    std::snprintf(banner, sizeof banner,
                  "Headless on the manual clock: the bot plays %d fight%s (seed %llu)",
                  options.levels, options.levels == 1 ? "" : "s",
                  static_cast<unsigned long long>(options.seed));
    Engine::Log::Info(banner);
    // No sound device: the sounds keep their lengths without being synthesised.
    GameSession session(false);
    FightReport report;
    std::optional<GameBot> bot;
    if (botPlays) {
        bot.emplace(options.seed);
        // The bot's taps are the only fingers: the touch layer hears them through the engine's
        // input, and the interface, tapped by the bot directly, does not read that input again.
        // (A replay without the bot plays recorded input, which the interface must read.)
        Engine::UiEventSystem::Get().ReadsPlatformInput(false);
        bot->FeedTouches(true);
    }
    ProgressLine progress(start);

    const auto wanted = static_cast<size_t>(options.levels);
    // The clock's own time, not the scaled game time: a time scale stuck at 0 must end too.
    // A replay plays as long as its recording did.
    const double limit = options.replay.empty()
                             ? StuckSecondsPerFight * static_cast<double>(options.levels)
                             : std::numeric_limits<double>::infinity();
    bool stuck = false;
    // One frame at least, so the game has started before it is told to quit.
    do {
        if (Engine::Time::FrameCount() > 0 && Engine::Time::UnscaledTime() >= limit) {
            stuck = true;
            break;
        }
        if (tape != nullptr) {
            tape->BeforeFrame();
        }
        app->Frame();
        report.Poll();
        if (tape != nullptr) {
            tape->AfterFrame(report);
        }
        if (bot) {
            bot->Tick();
        }
        progress.Update(report.Fights().size(), wanted, report.Victories(),
                        Engine::Time::GameTime());
    } while ((tape != nullptr ? tape->KeepPlaying(report.Fights().size(), wanted)
                              : report.Fights().size() < wanted) &&
             !app->IsQuitting());
    progress.Finish();
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (stuck) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "stuck: %zu of %d fights ended in %.0f s of game time; giving up",
                      report.Fights().size(), options.levels, Engine::Time::UnscaledTime());
        Console::Line(line);
    }
    Console::Line(report.Summary(realSeconds));
    Console::Line(report.LoopLine());
    // Where the coins came from and went: for the log, beside the loop line's totals.
    Engine::Log::Info(report.BalanceLine());
    // Before the report's own write, which is not progress.
    const int saved = ExitCodeAfterSaving(ExitOk, Engine::AtomicFile::FailedWrites());
    const bool written = report.WriteJson(options.report, realSeconds);
    char stats[160];
    std::snprintf(
        stats, sizeof stats, "%llu frames, %d bot taps; resident memory %.1f MB (peak %.1f MB)",
        static_cast<unsigned long long>(Engine::Time::FrameCount()), bot ? bot->Taps() : 0,
        ProcessStats::ResidentMegabytes(), ProcessStats::PeakResidentMegabytes());
    Engine::Log::Info(stats);
    const int tapeCode = tape != nullptr ? tape->Finish(report) : 0;
    app->Quit();
    // The scene refers to the session's content: it goes first, with the Application.
    app.reset();
    if (stuck || !written) {
        return ExitFailed;
    }
    return saved != ExitOk ? saved : tapeCode;
}

}  // namespace App
