#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputFeed.h"

namespace App {

// What makes a run reproducible, as a replay file holds it: the program that made it, the
// options and seed, the data directory's files at the start, the clock's reading at every frame
// where its step changed, every input event with the frame it took effect in, the screen's size
// from the frame it took it, and the digests that tell a replay whether it plays the same fight
// (a checkpoint every CheckpointFrames frames of a running fight, and one at each fight's end).
//
// The file is text, one record a line, closed by an "end" line with the number of lines and a
// digest of everything before it, so a truncated or damaged file is told from a good one:
//   fighter-replay 1
//   {header as one JSON object}
//   c <frame> <clock seconds>          the clock's reading (frame 0: before the first frame)
//   s <frame> <width> <height> <dpi>   the screen from this frame on
//   e <frame> <kind> <pointer> <x> <y> <button> <key>
//   h <frame> <fight> <digest>         checkpoint in fight <fight> (1-based)
//   f <frame> <digest> <fight line>    a fight ended in this frame
//   end <frames> <lines> <digest>
// Numbers that must come back bit for bit are written as hexadecimal floats.
struct RunRecording {
    static constexpr int FormatVersion = 1;
    static constexpr uint64_t CheckpointFrames = 30;

    // The header.
    std::string program;        // the build's version
    std::string contentDigest;  // digest of the authored content's data files
    std::string mode;           // "headless" or "window"
    uint64_t seed = 1;
    int levels = 0;
    bool bot = false;
    // The data directory's files at the start, by name.
    std::map<std::string, std::string> dataFiles;

    struct ClockReading {
        uint64_t frame = 0;
        double now = 0.0;
    };
    struct ScreenSize {
        uint64_t frame = 0;
        int width = 0;
        int height = 0;
        float dpi = 0.0f;
    };
    struct InputEvent {
        uint64_t frame = 0;
        Engine::RawInputEvent event;
    };
    struct Checkpoint {
        uint64_t frame = 0;
        int fight = 0;
        uint64_t digest = 0;
    };
    struct FightEnd {
        uint64_t frame = 0;
        uint64_t digest = 0;
        std::string line;
    };

    uint64_t frames = 0;
    std::vector<ClockReading> clock;
    std::vector<ScreenSize> screens;
    std::vector<InputEvent> events;
    std::vector<Checkpoint> checkpoints;
    std::vector<FightEnd> fights;

    std::string Serialize() const;
    // `body` (the lines of a replay file up to its closing line, each ending in a line break)
    // with the closing line for `frames` frames appended: its line count and its digest.
    static std::string Closed(std::string body, uint64_t frames);
    // The recording in `text`, or nothing with the reason in `why` (a truncated file, a damaged
    // one, one of another format).
    static std::optional<RunRecording> Parse(const std::string& text, std::string& why);
};

}  // namespace App
