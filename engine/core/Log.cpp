/*
 * Passes each line through one process-wide state: a level check, then the listeners, then exactly
 * one output. An active capture takes the line before the sink, and the sink before standard
 * error. Captures form a chain through their previous pointers, with the state holding the
 * innermost. Listener removal is marked first and erased only when no notification is running, so
 * the loop's indices stay valid.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Application.h"

namespace Engine {

namespace {

struct LogListener {
    uint64_t token = 0;
    Log::Listener listener;
    bool removed = false;
};

struct LogState {
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
    // Not owned: it points at a capture living elsewhere, whose destructor puts the outer one
    // back.
    LogCapture* capture = nullptr;
    std::vector<LogListener> listeners;
    // Starts at 1, so 0 is never handed out as a token.
    uint64_t nextToken = 1;
    // Set while listeners run: their own lines skip the listeners.
    bool notifying = false;
};

LogState& State() {
    // Built on first call, so logging from another file's static initialiser finds it ready.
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

namespace {

void NotifyListeners(LogState& state, LogLevel level, std::string_view message) {
    if (state.listeners.empty() || state.notifying) {
        return;
    }
    state.notifying = true;
    // One owned copy of the text serves all listeners, since the view may point at a temporary
    // buffer.
    const LogEntry entry{level, std::string(message)};
    // By index: a listener may add another (which hears the next line).
    const size_t count = state.listeners.size();
    for (size_t i = 0; i < count; ++i) {
        if (!state.listeners[i].removed) {
            // Copied before the call, because a listener that adds another can reallocate the
            // vector and move the function being run.
            Log::Listener call = state.listeners[i].listener;
            call(entry);
        }
    }
    std::erase_if(state.listeners, [](const LogListener& l) { return l.removed; });
    state.notifying = false;
}

}  // namespace

uint64_t Log::AddListener(Listener listener) {
    LogState& state = State();
    // Listeners point into the running application's objects: they go with it.
    static const bool resetRegistered = [] {
        // The static initialiser registers this reset once, however many listeners are added.
        // Token numbering is not reset, so a token from before the reset cannot match a later
        // listener.
        Application::RegisterStaticReset([] { State().listeners.clear(); });
        return true;
    }();
    (void)resetRegistered;
    const uint64_t token = state.nextToken++;
    state.listeners.push_back(LogListener{token, std::move(listener), false});
    return token;
}

bool Log::RemoveListener(uint64_t token) {
    LogState& state = State();
    for (LogListener& entry : state.listeners) {
        if (entry.token == token && !entry.removed) {
            entry.removed = true;
            // During a notification only the mark is set; NotifyListeners skips the entry and
            // erases it after its loop.
            if (!state.notifying) {
                std::erase_if(state.listeners, [](const LogListener& l) { return l.removed; });
            }
            return true;
        }
    }
    return false;
}

size_t Log::ListenerCount() {
    size_t count = 0;
    for (const LogListener& entry : State().listeners) {
        count += entry.removed ? 0U : 1U;
    }
    return count;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Levels compare by number: with a minimum of Warning (1), Info (0) is dropped and Error (2)
    // passes.
    if (static_cast<int>(level) < static_cast<int>(state.minimum)) {
        return;
    }
    // Runs before any output, so a line that a listener logs is output ahead of the line that
    // triggered it.
    NotifyListeners(state, level, message);
    if (state.capture != nullptr) {
        state.capture->entries_.push_back(LogEntry{level, std::string(message)});
        return;
    }
    if (state.sink) {
        state.sink(LogEntry{level, std::string(message)});
        return;
    }
    // The precision bounds the read, as a string_view need not end in a null character.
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
    // Relies on captures ending in reverse order of creation, as nested scopes do.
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

// Matches the whole message, not a part of it.
bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const auto& entry : entries_) {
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
