/*
 * Turns the command line into an AppOptions and holds the help text that goes with it.
 * ParseOptions walks the arguments once, from left to right, and writes each recognised option
 * straight into the struct, whose initial values serve as the defaults. Options with a value fetch
 * it through one local helper, and numbers then go through ParseNumber and a range check. The
 * first bad argument prints a line to standard error and ends the parse with no result. Rules that
 * join two options are checked after the walk, so the options can come in any order.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstdio>

namespace App {

namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars skips no leading
// spaces, takes no plus sign and ignores the locale; for an unsigned T it refuses a minus sign
// too. Empty text fails, and a value too large for T fails instead of wrapping.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    // The end check refuses trailing characters: for "12x" from_chars reads 12 without an error,
    // but stops at the x, before end.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// The defaults quoted here are plain text, not taken from AppOptions, so a changed default has to
// be changed in both places: "default 3" stands for levels = 3, and "default 120" for
// DefaultScreenshotFrame.
std::string UsageText() {
    return "usage: fighter [options]\n"
           "       fighter --balance [--from N] [--to N] [--seeds N] [--jobs N] [--out DIR]\n"
           "  --headless           run without a window; a bot plays and reports each fight\n"
           "                       (default: a window, headless where no display opens)\n"
           "  --levels N           fights the headless bot plays (default 3)\n"
           "  --seed S             seed of the game's random source and the bot's (default 1)\n"
           "  --data-dir D         where progress and fighter.log are kept (default\n"
           "                       $FIGHTER_DATA_DIR, else $XDG_DATA_HOME/fighter, else\n"
           "                       ~/.local/share/fighter)\n"
           "  --content-dir C      folder of the game's authored content (default: content/ of\n"
           "                       the source tree)\n"
           "  --report FILE        write the fights' report to FILE (JSON) when the run ends\n"
           "                       (default: none)\n"
           "  --verbose            information lines on the terminal too (default: only in\n"
           "                       fighter.log)\n"
           "  --record FILE        write a replay of the run to FILE when it ends (default: none)\n"
           "  --replay FILE        play back a replay headless and check it plays the same\n"
           "  --window             with --replay: play it back in the window (default: headless)\n"
           "  --offline-hours H    take the last quit time as H hours ago, so the launch meets\n"
           "                       the offline earnings (default: the saved quit time)\n"
           "  --bot                window mode: the bot plays (keys and the mouse still work)\n"
           "                       (default: off)\n"
           "  --screenshot FILE    window mode: write a PNG of frame N (see --frame) to FILE,\n"
           "                       then exit; the bot plays on a fixed 1/60 s step (default: "
           "none)\n"
           "  --frame N            window mode: the frame to capture and end after (default 120\n"
           "                       with a screenshot; without one, the window runs until closed)\n"
           "  --screenshot-info FILE\n"
           "                       window mode: write the screen positions of the fighters' bones\n"
           "                       and of the widgets at that frame to FILE (JSON) (default: "
           "none)\n"
           "  --inspector TAB      window mode: open the debug inspector on tab TAB (agents or\n"
           "                       logs) shortly before the last frame (default: closed)\n"
           "  --balance            play every level of a range with several seeds and loadouts\n"
           "                       in parallel and write difficulty tables and a plot\n"
           "  --from N, --to N     with --balance: the levels (default 1 to 50)\n"
           "  --seeds N            with --balance: seeds per level and loadout (default 10)\n"
           "  --jobs N             with --balance: fights at once (default: the core count)\n"
           "  --out DIR            with --balance: where the tables go (default: balance)\n"
           "  --help, -h           this text\n";
}

// Every element is read as an option, the first one included, so the program's own name must not
// be in the list. When an option is repeated, the later value replaces the earlier one.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Steps i onto the value, so the loop's own increment then moves past it: with "--levels 5
        // --bot", i goes from 0 to 1 here and the loop goes on at 2. Call it once per option, as a
        // second call would take the next argument as well. The messages can still name the
        // option, because argument stays bound to the element it was taken from.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                std::fprintf(stderr, "fighter: %s needs a value\n", argument.c_str());
                return nullptr;
            }
            const std::string& next = arguments[++i];
            // "--data-dir --headless" is a forgotten value, not a folder named "--headless"; a
            // file whose name starts so can still be given as "./--name".
            if (next.rfind("--", 0) == 0 || next == "-h") {
                std::fprintf(stderr, "fighter: %s needs a value, not the option '%s'\n",
                             argument.c_str(), next.c_str());
                return nullptr;
            }
            // A single dash passes: "-5" comes back as a value, and it is left to the number
            // checks of the option to refuse it.
            return &next;
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--bot") {
            options.bot = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--help" || argument == "-h") {
            // Only sets the flag and goes on, so an unknown option after --help still makes the
            // whole parse fail.
            options.help = true;
        } else if (argument == "--levels" || argument == "--seed" || argument == "--frame") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            // The number is stored before its range is checked. An out-of-range value never
            // reaches the caller, since a failed check returns nothing and drops options.
            bool ok = false;
            if (argument == "--levels") {
                // Zero fights is accepted; only negative counts are refused.
                ok = ParseNumber(*text, options.levels) && options.levels >= 0;
            } else if (argument == "--seed") {
                // Needs no range check: every uint64_t is a valid seed, and from_chars already
                // fails on a minus sign or an overflow.
                ok = ParseNumber(*text, options.seed);
            } else {
                // Zero is refused because AppOptions::LastFrame takes frame 0 to mean that no
                // frame was given.
                ok = ParseNumber(*text, options.frame) && options.frame >= 1;
            }
            if (!ok) {
                std::fprintf(stderr, "fighter: %s expects a%s number, not '%s'\n", argument.c_str(),
                             argument == "--frame" ? " positive" : "", text->c_str());
                return std::nullopt;
            }
        } else if (argument == "--offline-hours") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            // Written as a negated >= so that "nan", which from_chars accepts for a double, is
            // refused too: each comparison with NaN is false. "inf" parses as well and fails the
            // upper limit. Negative hours cannot be typed, since the default of -1 means that the
            // saved quit time is used.
            if (!ParseNumber(*text, options.offlineHours) || !(options.offlineHours >= 0.0) ||
                options.offlineHours > AppOptions::MaxOfflineHours) {
                std::fprintf(stderr,
                             "fighter: --offline-hours expects hours from 0 to %.0f, not '%s'\n",
                             AppOptions::MaxOfflineHours, text->c_str());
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
            // Binds to the field itself, so the parse below writes straight into options. All four
            // fields have to stay int for this expression to yield a reference.
            int& target = argument == "--from"    ? options.balanceFrom
                          : argument == "--to"    ? options.balanceTo
                          : argument == "--seeds" ? options.balanceSeeds
                                                  : options.balanceJobs;
            // Zero is kept for the defaults, where balanceTo = 0 means the last level and
            // balanceJobs = 0 one fight per core. Typing "--to 0" is therefore an error; leaving
            // the option out gives that meaning.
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
            // A shell passes an empty argument for a quoted variable that is not set, and this
            // reports it instead of replacing the default folder with an empty path.
            if (text->empty()) {
                std::fprintf(stderr, "fighter: --out needs a non-empty value\n");
                return std::nullopt;
            }
            options.balanceOut = *text;
        } else if (argument == "--data-dir" || argument == "--content-dir" ||
                   argument == "--report" || argument == "--screenshot" ||
                   argument == "--screenshot-info" || argument == "--record" ||
                   argument == "--replay") {
            // The seven options that take a path share this branch, and the chain below picks the
            // field to fill. Its last arm, screenshot, has no test of its own, so an option added
            // to the condition above without an arm here would overwrite the screenshot path.
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            // In these fields an empty string means that the option was not given. Without this
            // check, --replay with an empty value would start a normal run instead of failing.
            if (text->empty()) {
                std::fprintf(stderr, "fighter: %s needs a non-empty value\n", argument.c_str());
                return std::nullopt;
            }
            (argument == "--data-dir"          ? options.dataDir
             : argument == "--content-dir"     ? options.contentDir
             : argument == "--report"          ? options.report
             : argument == "--screenshot-info" ? options.screenshotInfo
             : argument == "--record"          ? options.record
             : argument == "--replay"          ? options.replay
                                               : options.screenshot) = *text;
        } else if (argument == "--inspector") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            // The match is exact and case-sensitive, so "Logs" is refused.
            if (*text != "agents" && *text != "logs") {
                std::fprintf(stderr, "fighter: --inspector expects agents or logs, not '%s'\n",
                             text->c_str());
                return std::nullopt;
            }
            options.inspector = *text;
        } else {
            std::fprintf(stderr, "fighter: unknown option '%s'\n%s", argument.c_str(),
                         UsageText().c_str());
            return std::nullopt;
        }
    }
    // Can only be checked here: in "--window --replay FILE" the replay is still empty when
    // --window is read.
    if (options.window && options.replay.empty()) {
        std::fprintf(stderr, "fighter: --window goes with --replay FILE\n");
        return std::nullopt;
    }
    if (!options.replay.empty() && !options.record.empty()) {
        std::fprintf(stderr, "fighter: --record and --replay cannot go together\n");
        return std::nullopt;
    }
    // The order of the balance range is not checked here: "--from 9 --to 3" passes, and
    // BalancePlan::Load refuses it.
    return options;
}

}  // namespace App
