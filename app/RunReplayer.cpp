/*
 * Drives a run from a recording and checks that it plays the same. Before each frame the screen
 * sizes and input events due by then are handed to the engine; after it, ended fights and
 * checkpoints are compared with the recorded ones. Each list has a cursor that only moves forward,
 * so its records must be in frame order. The first difference found is kept as the verdict, and
 * the end of the run looks for recorded things that were never reached.
 */
#include "app/RunReplayer.h"

#include <cinttypes>
#include <cstdio>

#include "app/BuildIdentity.h"
#include "app/Console.h"
#include "app/FightReport.h"
#include "app/FightStateHash.h"
#include "app/ReplayClock.h"
#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/Screen.h"
#include "game/Game/GameManager.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace App {

namespace {

// The same sixteen-digit form as in the replay file, so a checkpoint's digest in a message can be
// searched for there.
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

}  // namespace

// Platform input is blocked for exactly as long as this object lives; the destructor lifts the
// block however the run ends.
RunReplayer::RunReplayer(RunRecording recording) : recording_(std::move(recording)) {
    Engine::InputFeed::BlockPlatform(true);
}

RunReplayer::~RunReplayer() {
    Engine::InputFeed::BlockPlatform(false);
}

// The live clock is not used and is destroyed when the call returns, so the run's time comes from
// the recorded readings alone.
std::unique_ptr<Engine::IClock> RunReplayer::Clock(std::unique_ptr<Engine::IClock>) {
    return std::make_unique<ReplayClock>(recording_.clock);
}

void RunReplayer::BeforeFrame() {
    // FrameCount still names the last finished frame here, hence the +1. AfterFrame sees the same
    // frame without it.
    const uint64_t frame = Engine::Time::FrameCount() + 1;
    // With <= instead of ==, records of frame 0 are applied before frame 1 too. If several are due
    // they are applied in order and the last one wins.
    for (;
         nextScreen_ < recording_.screens.size() && recording_.screens[nextScreen_].frame <= frame;
         ++nextScreen_) {
        const RunRecording::ScreenSize& screen = recording_.screens[nextScreen_];
        // Size and dpi are tested separately, so a record with no usable size can still set the
        // dpi. The cursor moves on either way.
        if (screen.width > 0 && screen.height > 0) {
            Engine::Screen::SetResolution(screen.width, screen.height);
        }
        if (screen.dpi > 0.0f) {
            Engine::Screen::SetDpi(screen.dpi);
        }
    }
    // Comes after the screen loop, so the frame's screen size is already set when its events enter
    // the feed.
    for (; nextEvent_ < recording_.events.size() && recording_.events[nextEvent_].frame <= frame;
         ++nextEvent_) {
        Engine::InputFeed::PushReplayed(recording_.events[nextEvent_].event);
    }
}

// Only the first call has an effect, so the order in which the checks run decides which difference
// is reported. The build and content are compared only then, to name a different program or
// content as the reason.
void RunReplayer::Diverged(int fight, uint64_t frame, const std::string& what) {
    if (divergence_) {
        return;
    }
    std::string text = "replay diverges in fight " + std::to_string(fight) + " at frame " +
                       std::to_string(frame) + ": " + what;
    const std::string program = BuildIdentity::Program();
    const std::string content =
        BuildIdentity::ContentDigest(ZandorTools::Core::Startup::ContentDirectory());
    if (program != recording_.program || content != recording_.contentDigest) {
        text += "; the recording was made by " + recording_.program + " (content " +
                recording_.contentDigest + ") and this is " + program + " (content " + content +
                "), whose fight plays differently";
    }
    divergence_ = text;
}

// Compares two sequences of frames: those with a recorded checkpoint, and those where the replay
// is due one. A frame in only one of them is a divergence; a frame in both has its fight number
// and digest compared.
void RunReplayer::CheckCheckpoints(uint64_t frame, int fight, bool running) {
    // Checkpoints recorded in frames this replay has passed without one.
    while (nextCheckpoint_ < recording_.checkpoints.size() &&
           recording_.checkpoints[nextCheckpoint_].frame < frame) {
        const RunRecording::Checkpoint& missed = recording_.checkpoints[nextCheckpoint_++];
        Diverged(missed.fight, missed.frame,
                 "the recorded fight was running, the replayed was not");
    }
    // Due at frames 30, 60, 90 and so on, counted from the start of the run and not of the fight.
    const bool due = running && frame % RunRecording::CheckpointFrames == 0;
    // The loop above has used up the older records, so the next one is for this frame or a later
    // one and testing for equality is enough.
    const bool recorded = nextCheckpoint_ < recording_.checkpoints.size() &&
                          recording_.checkpoints[nextCheckpoint_].frame == frame;
    if (!recorded) {
        if (due) {
            Diverged(fight, frame, "the replayed fight is running where the recorded was not");
        }
        return;
    }
    const RunRecording::Checkpoint& checkpoint = recording_.checkpoints[nextCheckpoint_++];
    if (!due) {
        Diverged(checkpoint.fight, frame, "the recorded fight was running, the replayed was not");
        return;
    }
    const uint64_t digest = FightStateHash::OfCurrentFight();
    if (checkpoint.fight != fight || checkpoint.digest != digest) {
        Diverged(
            fight, frame,
            "the fighters' state is " + Hex(digest) + " where it was " + Hex(checkpoint.digest));
    }
}

// Fights are matched by position: the first to end is held against the first recorded, whatever
// their frames. The cursor survives between calls, so each ended fight is checked once.
void RunReplayer::CheckFights(uint64_t frame, const FightReport& report) {
    for (; checkedFights_ < report.Fights().size(); ++checkedFights_) {
        const int fight = static_cast<int>(checkedFights_) + 1;
        const std::string line = FightReport::Line(report.Fights()[checkedFights_]);
        if (checkedFights_ >= recording_.fights.size()) {
            Diverged(fight, frame, "a fight ended that the recording does not have");
            continue;
        }
        const RunRecording::FightEnd& recorded = recording_.fights[checkedFights_];
        // State first, then the line. The recorded digest matches only if it was built from the
        // same two parts in this order.
        FightStateHash digest;
        digest.Add(FightStateHash::OfCurrentFight());
        digest.Add(line);
        // The earlier of the two frames is where the runs parted: a fight that ends in frame 930
        // instead of 900 is reported at 900.
        if (recorded.frame != frame) {
            Diverged(fight, std::min(frame, recorded.frame),
                     "it ends in frame " + std::to_string(frame) + " where it ended in frame " +
                         std::to_string(recorded.frame));
        } else if (recorded.line != line) {
            Diverged(fight, frame, "it ends '" + line + "' where it ended '" + recorded.line + "'");
        } else if (recorded.digest != digest.Value()) {
            // The frame and the line agree by now, so the difference lies in the fighters' state,
            // which the line does not show in full.
            Diverged(fight, frame,
                     "it ends with the fighters' state " + Hex(digest.Value()) + " where it was " +
                         Hex(recorded.digest));
        }
    }
}

void RunReplayer::AfterFrame(const FightReport& report) {
    const uint64_t frame = Engine::Time::FrameCount();
    const Game::GameManager* game = Game::GameManager::Instance();
    const bool running = game != nullptr && game->Running();
    // Fights go first, so a fight that ends early on a checkpoint frame is reported by its end and
    // not as a missed checkpoint.
    CheckFights(frame, report);
    // The fight in progress is one past the finished ones: with two in the report, it is fight 3.
    CheckCheckpoints(frame, static_cast<int>(report.Fights().size()) + 1, running);
}

// Ignores the fight counts. With 600 recorded frames it says yes up to frame 599 and no at 600,
// even if the replay has already diverged.
bool RunReplayer::KeepPlaying(size_t, size_t) const {
    return Engine::Time::FrameCount() < recording_.frames;
}

std::string RunReplayer::Verdict() const {
    if (divergence_) {
        return *divergence_;
    }
    std::string text = "replay: the " + std::to_string(recording_.fights.size()) +
                       " recorded fight" + (recording_.fights.size() == 1 ? "" : "s") +
                       " played the same over " + std::to_string(recording_.frames) + " frames";
    // A replay can match under another build, so the recording's program is named without counting
    // as a divergence.
    if (recording_.program != BuildIdentity::Program()) {
        text += " (recorded by " + recording_.program + ")";
    }
    return text;
}

// The checks run from the run's length to missing fights to leftover checkpoints, and the first
// that fails sets the verdict unless a frame already did. Printing must come after them.
int RunReplayer::Finish(const FightReport& report) {
    const uint64_t frame = Engine::Time::FrameCount();
    if (frame < recording_.frames) {
        Diverged(static_cast<int>(report.Fights().size()) + 1, frame,
                 "the replayed run ended after " + std::to_string(frame) + " of " +
                     std::to_string(recording_.frames) + " frames");
    }
    if (report.Fights().size() < recording_.fights.size()) {
        // With two fights played of three recorded, index 2 is the first one missing, reported as
        // fight 3.
        const RunRecording::FightEnd& missing = recording_.fights[report.Fights().size()];
        Diverged(static_cast<int>(report.Fights().size()) + 1, missing.frame,
                 "the recorded fight ended in this frame, the replayed did not end");
    }
    for (; nextCheckpoint_ < recording_.checkpoints.size(); ++nextCheckpoint_) {
        const RunRecording::Checkpoint& missed = recording_.checkpoints[nextCheckpoint_];
        Diverged(missed.fight, missed.frame,
                 "the recorded fight was running, the replayed was not");
    }
    Console::Line(Verdict());
    return divergence_ ? DivergedExitCode : 0;
}

}  // namespace App
