#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/core/LogFile.h"

namespace App {

// Where the engine's log lines go while the program runs: every line to the run's log file
// (FileName in the data directory, the previous run's kept beside it as "fighter.log.1"),
// warnings and errors also to standard error, and information lines too when `verbose`.
// Lines logged before the file opens reach the terminal by the same rule.
//
// Lifetime: one for the whole run; it installs the Log's sink and restores standard error when
// it goes.
class RunLog {
public:
    static constexpr const char* FileName = "fighter.log";
    static constexpr size_t MaxBytes = 4u * 1024u * 1024u;

    explicit RunLog(bool verbose);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Opens the log file in `directory` (created if missing); false, with a warning on the
    // terminal, when it cannot be written (the run goes on without it).
    bool OpenFile(const std::filesystem::path& directory);

private:
    void Write(const Engine::LogEntry& entry);

    bool verbose_;
    Engine::LogFile file_;
};

}  // namespace App
