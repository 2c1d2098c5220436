#include "app/AppOptions.h"

#include <charconv>
#include <cstdio>

namespace App {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::string UsageText() {
    return "usage: fighter [--headless] [--levels N] [--seed S] [--data-dir D] [--content-dir C]\n"
           "               [--report FILE] [--bot] [--screenshot FILE] [--frame N]\n"
           "               [--screenshot-info FILE]\n"
           "       fighter --balance [--from N] [--to N] [--seeds N] [--jobs N] [--out DIR]\n"
           "  --headless      run without a window; a bot plays and reports each fight\n"
           "  --levels N      fights the headless bot plays (default 3)\n"
           "  --seed S        seed of the game's random source (default 1)\n"
           "  --data-dir D    where progress is saved (default $FIGHTER_DATA_DIR or the XDG data\n"
           "                  home)\n"
           "  --content-dir C folder of the game's authored content\n"
           "  --report F      write the fights' report to F (JSON) when the run ends\n"
           "  --bot           window mode: the bot plays (keys and the mouse still work)\n"
           "  --screenshot F  window mode: write a PNG of frame N (see --frame) to F, then exit;\n"
           "                  the bot plays on a fixed 1/60 s step\n"
           "  --frame N       window mode: the frame to capture and end after (default 120 with\n"
           "                  a screenshot; without one, the window runs N frames)\n"
           "  --screenshot-info F\n"
           "                  window mode: write the screen positions of the fighters' bones and\n"
           "                  of the widgets at that frame to F (JSON)\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                std::fprintf(stderr, "fighter: %s needs a value\n", argument.c_str());
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--bot") {
            options.bot = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--levels" || argument == "--seed" || argument == "--frame") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            bool ok = false;
            if (argument == "--levels") {
                ok = ParseNumber(*text, options.levels) && options.levels >= 0;
            } else if (argument == "--seed") {
                ok = ParseNumber(*text, options.seed);
            } else {
                ok = ParseNumber(*text, options.frame) && options.frame >= 1;
            }
            if (!ok) {
                std::fprintf(stderr, "fighter: %s expects a%s number, not '%s'\n", argument.c_str(),
                             argument == "--frame" ? " positive" : "", text->c_str());
                return std::nullopt;
            }
        } else if (argument == "--balance") {
            options.balance = true;
        } else if (argument == "--from" || argument == "--to" || argument == "--seeds" ||
                   argument == "--jobs") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            int& target = argument == "--from"    ? options.balanceFrom
                          : argument == "--to"    ? options.balanceTo
                          : argument == "--seeds" ? options.balanceSeeds
                                                  : options.balanceJobs;
            if (!ParseNumber(*text, target) || target < 1) {
                std::fprintf(stderr, "fighter: %s expects a positive number, not '%s'\n",
                             argument.c_str(), text->c_str());
                return std::nullopt;
            }
        } else if (argument == "--out") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            if (text->empty()) {
                std::fprintf(stderr, "fighter: --out needs a non-empty value\n");
                return std::nullopt;
            }
            options.balanceOut = *text;
        } else if (argument == "--data-dir" || argument == "--content-dir" ||
                   argument == "--report" || argument == "--screenshot" ||
                   argument == "--screenshot-info") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            if (text->empty()) {
                std::fprintf(stderr, "fighter: %s needs a non-empty value\n", argument.c_str());
                return std::nullopt;
            }
            (argument == "--data-dir"          ? options.dataDir
             : argument == "--content-dir"     ? options.contentDir
             : argument == "--report"          ? options.report
             : argument == "--screenshot-info" ? options.screenshotInfo
                                               : options.screenshot) = *text;
        } else {
            std::fprintf(stderr, "fighter: unknown option '%s'\n%s", argument.c_str(),
                         UsageText().c_str());
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace App
