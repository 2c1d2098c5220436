/*
 * Routes each engine log entry through one sink, to the log file and, by level, to the terminal.
 */
#include "app/RunLog.h"

#include <string>
#include <system_error>

#include "app/Console.h"

namespace App {

RunLog::RunLog(bool verbose) : verbose_(verbose) {
    Engine::Log::SetSink([this](const Engine::LogEntry& entry) { Write(entry); });
}

RunLog::~RunLog() {
    // The sink captures this object, so it must be replaced before the object goes.
    Engine::Log::SetSink({});
}

bool RunLog::OpenFile(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    std::string why;
    if (!file_.Open(directory / FileName, MaxBytes, why)) {
        // This warning passes through the sink into Write(), which prints it whatever `verbose`
        // says.
        Engine::Log::Warning("cannot write the log file " + (directory / FileName).string() + ": " +
                             why);
        return false;
    }
    return true;
}

void RunLog::Write(const Engine::LogEntry& entry) {
    file_.Write(entry);
    if (entry.level != Engine::LogLevel::Info || verbose_) {
        Console::ErrorLine(std::string("[") + Engine::Log::LevelName(entry.level) + "] " +
                           entry.message);
    }
}

}  // namespace App
