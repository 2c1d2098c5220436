#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessMode.h"
#include "app/StartupChecks.h"
#include "app/WindowMode.h"
#include "engine/storage/AtomicFile.h"

int main(int argc, char** argv) {
    const auto launch = std::chrono::steady_clock::now();
    // Keep the report and the log lines in the order they happen when both go to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = App::ParseOptions(arguments);
    if (!options) {
        return App::ExitUnusable;
    }
    if (options->help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return App::ExitOk;
    }
    int startup = App::ExitOk;
    // Held until the program ends: one instance per data directory.
    const auto lock = App::PrepareStartup(*options, startup);
    if (startup != App::ExitOk) {
        return startup;
    }
    if (!options->headless) {
        int exitCode = 0;
        if (App::RunWindow(*options, launch, exitCode)) {
            return App::ExitCodeAfterSaving(exitCode, Engine::AtomicFile::FailedWrites());
        }
        std::printf("No display could be opened: running headless instead\n");
    }
    return App::RunHeadless(*options);
}
