#include "app/HeadlessMode.h"

#include <chrono>
#include <cstdio>

#include "app/EngineSetup.h"
#include "app/FightReport.h"
#include "app/GameBot.h"
#include "app/GameSession.h"
#include "app/ProcessStats.h"
#include "app/StartupChecks.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/storage/AtomicFile.h"

namespace App {

int RunHeadless(const AppOptions& options) {
    if (options.Capturing()) {
        std::printf("Screenshots need a window; none is written headless\n");
    }
    const auto start = std::chrono::steady_clock::now();
    auto app = StartEngine(options);
    // The cameras and the interface take the Screen's size, as they would from a window.
    Engine::ScreenSizeSync::Install();
    std::printf("Headless on the manual clock: the bot plays %d fight%s (seed %llu)\n",
                options.levels, options.levels == 1 ? "" : "s",
                static_cast<unsigned long long>(options.seed));
    // No sound device: the sounds keep their lengths without being synthesised.
    GameSession session(false);
    FightReport report;
    GameBot bot(options.seed);

    const auto wanted = static_cast<size_t>(options.levels);
    // The clock's own time, not the scaled game time: a time scale stuck at 0 must end too.
    const double limit = StuckSecondsPerFight * static_cast<double>(options.levels);
    bool stuck = false;
    // One frame at least, so the game has started before it is told to quit.
    do {
        if (Engine::Time::FrameCount() > 0 && Engine::Time::UnscaledTime() >= limit) {
            stuck = true;
            break;
        }
        app->Frame();
        report.Poll();
        bot.Tick();
    } while (report.Fights().size() < wanted && !app->IsQuitting());
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (stuck) {
        std::printf("stuck: %zu of %d fights ended in %.0f s of game time; giving up\n",
                    report.Fights().size(), options.levels, Engine::Time::UnscaledTime());
    }
    std::printf("%s\n", report.Summary(realSeconds).c_str());
    std::printf("%s\n", report.LoopLine().c_str());
    // Before the report's own write, which is not progress.
    const int saved = ExitCodeAfterSaving(ExitOk, Engine::AtomicFile::FailedWrites());
    const bool written = report.WriteJson(options.report, realSeconds);
    std::printf("%llu frames, %d bot taps; resident memory %.1f MB (peak %.1f MB)\n",
                static_cast<unsigned long long>(Engine::Time::FrameCount()), bot.Taps(),
                ProcessStats::ResidentMegabytes(), ProcessStats::PeakResidentMegabytes());
    app->Quit();
    // The scene refers to the session's content: it goes first, with the Application.
    app.reset();
    if (stuck) {
        return ExitFailed;
    }
    return saved != ExitOk ? saved : (written ? ExitOk : ExitFailed);
}

}  // namespace App
