#pragma once

#include <optional>
#include <string>

#include "app/RunRecording.h"
#include "app/RunTape.h"

namespace App {

// Plays a recording back: the recorded clock readings, the screen sizes and the input events in
// the frames they took effect in (live input from the platform is shut out meanwhile), for as
// many frames as were recorded, and checks every checkpoint and fight end against the recorded
// digests. The first difference is the divergence: the fight and the frame where the replay
// stopped playing the recorded run. Finish() prints the verdict and asks for exit code
// DivergedExitCode when the replay diverged.
class RunReplayer final : public RunTape {
public:
    static constexpr int DivergedExitCode = 4;  // ExitReplayDiverged

    explicit RunReplayer(RunRecording recording);
    ~RunReplayer() override;

    std::unique_ptr<Engine::IClock> Clock(std::unique_ptr<Engine::IClock> live) override;
    void BeforeFrame() override;
    void AfterFrame(const FightReport& report) override;
    bool KeepPlaying(size_t fightsDone, size_t fightsWanted) const override;
    int Finish(const FightReport& report) override;

    const std::optional<std::string>& Divergence() const { return divergence_; }
    // The verdict line Finish() prints.
    std::string Verdict() const;

private:
    void Diverged(int fight, uint64_t frame, const std::string& what);
    void CheckCheckpoints(uint64_t frame, int fight, bool running);
    void CheckFights(uint64_t frame, const FightReport& report);

    RunRecording recording_;
    size_t nextScreen_ = 0;
    size_t nextEvent_ = 0;
    size_t nextCheckpoint_ = 0;
    size_t checkedFights_ = 0;
    std::optional<std::string> divergence_;
};

}  // namespace App
