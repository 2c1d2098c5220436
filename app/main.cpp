#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/EngineShowcase.h"

int main(int argc, char** argv) {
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
    return App::RunEngineShowcase(*options);
}
