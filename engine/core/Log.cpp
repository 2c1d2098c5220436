/*
 * Filters messages by level and gives each one to a single destination: the current LogCapture,
 * else the sink, else stderr. Info, Warning and Error all go through Write, which reads one
 * process-wide state. Each capture remembers the one it replaced, so nested captures must be
 * destroyed in reverse order of construction.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {

struct LogState {
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
    LogCapture* capture = nullptr;
};

LogState& State() {
    // Built on the first call, so logging also works during the initialisation of other static
    // objects.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // The level filter comes first, so a capture does not see messages below the minimum either.
    if (static_cast<int>(level) < static_cast<int>(state.minimum)) {
        return;
    }
    if (state.capture != nullptr) {
        state.capture->entries_.push_back(LogEntry{level, std::string(message)});
        // A captured message stops here and reaches neither the sink nor stderr.
        return;
    }
    if (state.sink) {
        state.sink(LogEntry{level, std::string(message)});
        return;
    }
    // A string_view need not end in a null, so its size is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::MinimumLevel(LogLevel level) {
    State().minimum = level;
}
LogLevel Log::MinimumLevel() {
    return State().minimum;
}
void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

LogCapture::LogCapture() {
    previous_ = State().capture;
    State().capture = this;
}

LogCapture::~LogCapture() {
    State().capture = previous_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) {
        out.push_back(entry.message);
    }
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (entry.level == level) {
            out.push_back(entry.message);
        }
    }
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const auto& entry : entries_) {
        // Matches the whole text: "disk" does not match a logged "disk full".
        if (entry.level == level && entry.message == message) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t count = 0;
    for (const auto& entry : entries_) {
        count += entry.level == level ? 1U : 0U;
    }
    return count;
}

}  // namespace Engine
