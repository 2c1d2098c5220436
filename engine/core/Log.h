#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// One line written to the log.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;

    bool operator==(const LogEntry&) const = default;
};

// The engine's single log. Lines go to standard error unless a capture is active or the sink
// has been replaced. Main thread only, like the rest of the engine.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped (default Info: everything is written).
    static void MinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Replaces where lines go; an empty function restores standard error.
    using Sink = std::function<void(const LogEntry&)>;
    static void SetSink(Sink sink);

    static const char* LevelName(LogLevel level);

    // Listeners hear every line that passes the minimum level, wherever it then goes (capture,
    // sink or standard error): an in-game log list, say. Lines a listener writes itself reach
    // the other outputs but no listener. Listeners are called in the order added; one removed
    // during a line is not called after its removal. AddListener returns the token that
    // removes it (never 0). All listeners go when the Application is destroyed.
    using Listener = std::function<void(const LogEntry&)>;
    static uint64_t AddListener(Listener listener);
    static bool RemoveListener(uint64_t token);
    static size_t ListenerCount();
};

// Collects every line written while it lives instead of printing it. Captures nest: the
// innermost one receives the lines. Meant for tests that assert exact lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view message) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_ = nullptr;
};

}  // namespace Engine
