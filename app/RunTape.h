#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Clock.h"

namespace App {

class FightReport;

// What a run plays against besides the game: a recorder that writes the run down as it goes,
// or a replayer that plays a recording back and checks it plays the same. The headless and the
// window mode call it around every frame:
//   Starting() and Clock() once, for the mode and the Application's clock;
//   BeforeFrame() before each Application frame, AfterFrame() after the frame and the fights'
//   report's Poll (before the bot's tick);
//   KeepPlaying() to know whether another frame is due; Finish() once when the run ends.
class RunTape {
public:
    virtual ~RunTape() = default;

    // The mode the run plays in ("headless" or "window") and whether the bot plays.
    virtual void Starting(const char* mode, bool botPlays) {
        (void)mode;
        (void)botPlays;
    }
    // The clock the run's Application takes, given the one it would have had.
    virtual std::unique_ptr<Engine::IClock> Clock(std::unique_ptr<Engine::IClock> live) = 0;
    virtual void BeforeFrame() {}
    virtual void AfterFrame(const FightReport& report) = 0;
    // Whether the run plays another frame after `fightsDone` fights of the `fightsWanted` it
    // was asked for.
    virtual bool KeepPlaying(size_t fightsDone, size_t fightsWanted) const {
        return fightsDone < fightsWanted;
    }
    // After the last frame, with the Application still up: writes what it must and says how
    // the run went; the exit code it asks for (0: all well).
    virtual int Finish(const FightReport& report) = 0;
};

}  // namespace App
