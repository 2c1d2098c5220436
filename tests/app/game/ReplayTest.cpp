#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/EngineSetup.h"
#include "app/FightReport.h"
#include "app/GameButtons.h"
#include "app/GameKeys.h"
#include "app/GameSession.h"
#include "app/RunRecorder.h"
#include "app/RunRecording.h"
#include "app/RunReplayer.h"
#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Button.h"
#include "tests/support/TempDir.h"

namespace {

using App::RunRecording;

// A player's finger, scripted: it closes what covers the game, taps each screen's usual button
// and, in a fight, an attack button every 17 frames, each tap a press held for two frames, all
// through the platform's input queue as a window's touches arrive; the time step changes every
// frame, as a window's does.
class ScriptedFinger {
public:
    static constexpr int Pointer = 3;

    void BeforeFrame(uint64_t frame, Engine::ManualClock& clock) {
        static constexpr double steps[] = {1.0 / 60.0, 1.0 / 47.0, 1.0 / 75.0, 1.0 / 31.0,
                                           1.0 / 59.0};
        clock.FrameStep(steps[frame % 5]);
        if (held_ && frame >= releaseAt_) {
            Engine::InputFeed::PointerUp(Pointer, at_);
            held_ = false;
            return;
        }
        if (held_) {
            return;
        }
        Engine::Selectable* target = App::GameButtons::OverlayButton();
        if (target == nullptr && frame % 40 == 0) {
            target = App::GameButtons::ShownScreenKeyButton();
        }
        if (target == nullptr && frame % 17 == 0) {
            target = App::GameButtons::TappableAttack(static_cast<int>(frame / 17 % 4));
        }
        if (target != nullptr && App::GameButtons::Centre(*target, at_)) {
            Engine::InputFeed::PointerDown(Pointer, at_);
            held_ = true;
            releaseAt_ = frame + 2;
        }
    }

private:
    bool held_ = false;
    uint64_t releaseAt_ = 0;
    glm::vec2 at_{0.0f};
};

class ReplayTest : public ::testing::Test {
protected:
    ~ReplayTest() override { Engine::DataDirectory::Reset(); }

    // One run of the game in a window's way (no bot, the window's keys), its progress in
    // `data`, through `tape`; `beforeFrame` runs before every frame. Plays `frames` frames or
    // until the tape says stop; the tape's exit code.
    static int Play(const std::filesystem::path& data, App::RunTape& tape, uint64_t frames,
                    const std::function<void(uint64_t, Engine::ManualClock&)>& beforeFrame) {
        App::AppOptions options;
        options.dataDir = data.string();
        auto live = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
        Engine::ManualClock& steps = *live;
        tape.Starting("window", false);
        auto app = App::StartEngine(options, tape.Clock(std::move(live)));
        Engine::ScreenSizeSync::Install();
        app->GetSystem<App::GameKeys>();
        {
            App::GameSession session(false);
            App::FightReport report;
            while (Engine::Time::FrameCount() < frames &&
                   tape.KeepPlaying(report.Fights().size(), ~size_t{0})) {
                if (beforeFrame) {
                    beforeFrame(Engine::Time::FrameCount() + 1, steps);
                }
                tape.BeforeFrame();
                app->Frame();
                report.Poll();
                tape.AfterFrame(report);
            }
            const int code = tape.Finish(report);
            app.reset();
            return code;
        }
    }

    // A scripted run from saved level 2, recorded, written and read back.
    RunRecording RecordScriptedRun() {
        TestSupport::TempDir::WriteFile(recorded / "GameSave.save", "{\"level\": 1}");
        Engine::DataDirectory::Set(recorded.Path());
        App::RunRecorder recorder((files / "scripted.replay").string(), RunRecording{});
        ScriptedFinger finger;
        EXPECT_EQ(Play(recorded.Path(), recorder, 3600,
                       [&](uint64_t frame, Engine::ManualClock& clock) {
                           finger.BeforeFrame(frame, clock);
                       }),
                  0);
        std::string why;
        std::optional<RunRecording> read =
            RunRecording::Parse(TestSupport::TempDir::ReadFile(files / "scripted.replay"), why);
        EXPECT_TRUE(read.has_value()) << why;
        return read.value_or(RunRecording{});
    }

    // Plays `recording` back from its own data files; the replayer's divergence, if any.
    std::optional<std::string> Replay(RunRecording recording) {
        for (const auto& [name, bytes] : recording.dataFiles) {
            TestSupport::TempDir::WriteFile(replayed / name, bytes);
        }
        Engine::DataDirectory::Set(replayed.Path());
        App::RunReplayer replayer(std::move(recording));
        const int code = Play(replayed.Path(), replayer, ~uint64_t{0}, {});
        EXPECT_EQ(code, replayer.Divergence() ? App::RunReplayer::DivergedExitCode : 0);
        return replayer.Divergence();
    }

    TestSupport::TempDir files{"replay-files"};
    TestSupport::TempDir recorded{"replay-recorded"};
    TestSupport::TempDir replayed{"replay-replayed"};
};

TEST_F(ReplayTest, AScriptedWindowRunReplaysWithTheSameFightDigests) {
    const RunRecording recording = RecordScriptedRun();
    // The run did what a window run does: touches, a changing step, fights to their end.
    ASSERT_GE(recording.fights.size(), 1u);
    EXPECT_GT(recording.events.size(), 20u);
    EXPECT_GT(recording.clock.size(), recording.frames / 2);
    EXPECT_FALSE(recording.checkpoints.empty());
    EXPECT_EQ(recording.dataFiles.count("GameSave.save"), 1u);
    EXPECT_EQ(recording.mode, "window");
    EXPECT_FALSE(recording.bot);

    const std::optional<std::string> divergence = Replay(recording);
    EXPECT_FALSE(divergence.has_value()) << *divergence;
}

// A tap that lands a few frames later changes the fight from there on: the replay names the
// fight and a frame at or after the moved tap, and names the other build that made the
// recording.
TEST_F(ReplayTest, AReplayThatPlaysDifferentlySaysInWhichFightAndFrame) {
    RunRecording recording = RecordScriptedRun();
    ASSERT_GE(recording.fights.size(), 1u);
    ASSERT_FALSE(recording.checkpoints.empty());
    // The first tap (press and release) after the first fight's first checkpoint goes 5 frames
    // later.
    const uint64_t fightFrame = recording.checkpoints.front().frame;
    uint64_t moved = 0;
    for (RunRecording::InputEvent& input : recording.events) {
        using Kind = Engine::RawInputEvent::Kind;
        if (moved == 0 && input.frame > fightFrame && input.event.kind == Kind::PointerDown) {
            input.frame += 5;
            moved = input.frame;
        } else if (moved != 0 && input.event.kind == Kind::PointerUp) {
            input.frame += 5;
            break;
        }
    }
    ASSERT_GT(moved, 0u);
    recording.program = "fighter 0.0.1+older";

    const std::optional<std::string> divergence = Replay(recording);
    ASSERT_TRUE(divergence.has_value());
    EXPECT_EQ(divergence->rfind("replay diverges in fight 1 at frame ", 0), 0u) << *divergence;
    const uint64_t frame = std::stoull(divergence->substr(36));
    EXPECT_GE(frame, moved) << *divergence;
    EXPECT_NE(divergence->find("the recording was made by fighter 0.0.1+older"), std::string::npos)
        << *divergence;
}

}  // namespace
