// The soak: the whole game played headless by the bot for many fights in one process, as a
// player leaving the game running would, reporting resident memory and time per fight.
//
//   fighter_soak [--fights N] [--seed S] [--every K] [--check FROM TO MAX_MB]
//
// Prints one line every K fights (default 100): fights, resident memory, milliseconds of real
// time per fight over the last K. With --check, exits 1 when resident memory grew by more than
// MAX_MB between fight FROM and fight TO (both must be within N).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "app/GameBot.h"
#include "app/GameSession.h"
#include "app/ProcessStats.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenSizeSync.h"
#include "game/Game/GameManager.h"

namespace {

struct SoakOptions {
    int fights = 5000;
    unsigned long long seed = 1;
    int every = 100;
    int checkFrom = 0;
    int checkTo = 0;
    double checkMegabytes = 0.0;
};

bool Parse(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* value = nullptr;
        if (argument == "--fights" && (value = next()) != nullptr) {
            options.fights = std::atoi(value);
        } else if (argument == "--seed" && (value = next()) != nullptr) {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (argument == "--every" && (value = next()) != nullptr) {
            options.every = std::max(1, std::atoi(value));
        } else if (argument == "--check" && i + 3 < argc) {
            options.checkFrom = std::atoi(argv[++i]);
            options.checkTo = std::atoi(argv[++i]);
            options.checkMegabytes = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: fighter_soak [--fights N] [--seed S] [--every K] "
                         "[--check FROM TO MAX_MB]\n");
            return false;
        }
    }
    return options.fights > 0 && options.checkTo <= options.fights;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions soak;
    if (!Parse(argc, argv, soak)) {
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string scratch = (std::filesystem::temp_directory_path() / "fighter-soak-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) {
        std::perror("fighter_soak: no scratch data directory");
        return 2;
    }
    App::AppOptions options;
    options.headless = true;
    options.levels = soak.fights;
    options.seed = soak.seed;
    options.dataDir = scratch;
    std::vector<double> megabytes(static_cast<std::size_t>(soak.fights) + 1, 0.0);
    int exitCode = 0;
    {
        auto app = App::StartEngine(options);
        Engine::ScreenSizeSync::Install();
        App::GameSession session(false);
        App::GameBot bot(options.seed);
        // Fights are counted here rather than by a FightReport: the report keeps a record of
        // every fight for the run's report file, which is what a run asks to be told, not
        // memory the game holds.
        bool inFight = false;
        std::size_t fights = 0;
        const auto wanted = static_cast<std::size_t>(soak.fights);
        std::size_t seen = 0;
        auto last = std::chrono::steady_clock::now();
        megabytes[0] = App::ProcessStats::ResidentMegabytes();
        std::printf("soak: %d fights, seed %llu; fight 0: %.2f MB\n", soak.fights, soak.seed,
                    megabytes[0]);
        // Far beyond any real fight: a soak that stops fighting must end too.
        const double limit = 300.0 * static_cast<double>(soak.fights);
        while (seen < wanted && !app->IsQuitting() && Engine::Time::UnscaledTime() < limit) {
            app->Frame();
            const Game::GameManager* game = Game::GameManager::Instance();
            const bool running = game != nullptr && game->Running();
            fights += inFight && !running ? 1U : 0U;
            inFight = running;
            bot.Tick();
            if (fights == seen) {
                continue;
            }
            seen = fights;
            megabytes[seen] = App::ProcessStats::ResidentMegabytes();
            if (seen % static_cast<std::size_t>(soak.every) == 0) {
                const auto now = std::chrono::steady_clock::now();
                const double ms = std::chrono::duration<double, std::milli>(now - last).count() /
                                  static_cast<double>(soak.every);
                last = now;
                std::printf("fight %zu: %.2f MB resident, %.1f ms per fight\n", seen,
                            megabytes[seen], ms);
            }
        }
        if (seen < wanted) {
            std::printf("soak: stuck after %zu fights\n", seen);
            exitCode = 1;
        }
        app->Quit();
        app.reset();
    }
    std::filesystem::remove_all(scratch);
    if (exitCode == 0 && soak.checkTo > 0) {
        const double grown = megabytes[static_cast<std::size_t>(soak.checkTo)] -
                             megabytes[static_cast<std::size_t>(soak.checkFrom)];
        const bool held = grown <= soak.checkMegabytes;
        std::printf("soak check: %+.2f MB between fight %d and fight %d (at most %.2f): %s\n",
                    grown, soak.checkFrom, soak.checkTo, soak.checkMegabytes,
                    held ? "held" : "FAILED");
        exitCode = held ? 0 : 1;
    }
    return exitCode;
}
