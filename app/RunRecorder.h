#pragma once

#include <string>

#include "app/AppOptions.h"
#include "app/RunRecording.h"
#include "app/RunTape.h"

namespace App {

// Writes the run down as it plays (see RunRecording) and, when it ends, into the file `path`
// (atomically). Made before the engine starts, once the data directory is known: it keeps that
// directory's files as they are before the run touches them. While it lives it hears every
// input event the InputSystem applies.
class RunRecorder final : public RunTape {
public:
    // The most of one data file a recording keeps; a larger file is left out, with a warning.
    static constexpr size_t MaxDataFileBytes = 1u << 20;

    RunRecorder(std::string path, RunRecording header);
    ~RunRecorder() override;

    void Starting(const char* mode, bool botPlays) override;
    std::unique_ptr<Engine::IClock> Clock(std::unique_ptr<Engine::IClock> live) override;
    void AfterFrame(const FightReport& report) override;
    int Finish(const FightReport& report) override;

    const RunRecording& Recording() const { return recording_; }
    // The header of a recording of a run with `options`.
    static RunRecording HeaderFor(const AppOptions& options);
    // The data directory's files that a replay starts from, by name.
    static std::map<std::string, std::string> ReadDataFiles();

private:
    void Reading(uint64_t frame, double now);

    std::string path_;
    RunRecording recording_;
    double lastReading_ = 0.0;
    double lastStep_ = 0.0;
};

}  // namespace App
