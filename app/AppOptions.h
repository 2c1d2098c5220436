#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// The command line of the game executable.
struct AppOptions {
    bool headless = false;
    // Headless: the fights the bot plays before the run ends (default 3).
    int levels = 3;
    uint64_t seed = 1;
    std::string dataDir;     // empty: the default persistent data directory
    std::string contentDir;  // empty: the content folder of the build
    // Where the fights' report is written as JSON when the run ends (empty: not written).
    std::string report;
    // Window mode: the bot plays (a screenshot run always has it play).
    bool bot = false;
    std::string screenshot;  // window mode: PNG of frame `frame` as presented
    // Window mode: the frame (counted from 1) after whose present the screenshot is written and
    // the program exits; 0 means frame DefaultScreenshotFrame with --screenshot, else no limit.
    uint64_t frame = 0;
    // Window mode: a JSON file beside the screenshot with the screen positions of the fighters'
    // bodies and of the widgets' rectangles at that frame.
    std::string screenshotInfo;
    // Window mode: "agents" or "logs" opens the debug inspector on that tab a few frames before
    // the last frame (at the start when the run has no last frame). Empty: it stays closed.
    std::string inspector;
    // Both modes: the last quit time is taken as this many hours ago (negative: as saved), so the
    // launch meets the offline earnings.
    double offlineHours = -1.0;
    bool help = false;
    // Information log lines on the terminal too (they always go to the data directory's log).
    bool verbose = false;
    // Where the run's replay is written when it ends (empty: none).
    std::string record;
    // A replay to play back instead of a new run (headless unless `window`).
    std::string replay;
    // With `replay`: play it back in the window.
    bool window = false;

    // The largest --offline-hours accepted (about a century).
    static constexpr double MaxOfflineHours = 1.0e6;

    // Balance mode: every level of [balanceFrom, balanceTo] (1-based, 0 = the last) played
    // balanceSeeds times per loadout, balanceJobs fights at a time (0: one per core), the tables
    // and the plot written into balanceOut.
    bool balance = false;
    int balanceFrom = 1;
    int balanceTo = 0;
    int balanceSeeds = 10;
    int balanceJobs = 0;
    std::string balanceOut = "balance";

    // A screenshot run: the fixed step and the bot, so frame N always shows the same picture.
    bool Capturing() const { return !screenshot.empty() || !screenshotInfo.empty(); }
    // Whether the bot plays in the window.
    bool BotPlays() const { return bot || Capturing(); }

    static constexpr uint64_t DefaultScreenshotFrame = 120;
    // The frame a window run ends after (0: when the window is closed).
    uint64_t LastFrame() const {
        if (frame > 0) {
            return frame;
        }
        return Capturing() ? DefaultScreenshotFrame : 0;
    }
};

// Parses argv. Returns nothing (after printing why to standard error) on a bad command line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace App
