#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/BalanceMode.h"
#include "app/HeadlessMode.h"
#include "app/WindowMode.h"

int main(int argc, char** argv) {
    const auto launch = std::chrono::steady_clock::now();
    // Keep the report and the log lines in the order they happen when both go to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = App::ParseOptions(arguments);
    if (!options) {
        return 2;
    }
    if (options->help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->balance) {
        return App::RunBalance(*options);
    }
    if (!options->headless) {
        int exitCode = 0;
        if (App::RunWindow(*options, launch, exitCode)) {
            return exitCode;
        }
        std::printf("No display could be opened: running headless instead\n");
    }
    return App::RunHeadless(*options);
}
