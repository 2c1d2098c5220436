#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/platform/AppendOnlyFile.h"
#include "engine/platform/IAnalyticsClient.h"
#include "engine/platform/RemoteConfigValues.h"

namespace Engine {

// File names of the desktop analytics client, inside the data directory.
struct DesktopAnalyticsSettings {
    std::string eventsFileName = "analytics.jsonl";
    std::string remoteConfigFileName = "remote_config.json";
    // The events file is rotated to "<name>.1" when a line would take it past this size, so
    // years of play keep at most twice this much (a fight writes about a kilobyte).
    std::size_t maxEventsFileBytes = std::size_t{1024} * 1024U;
};

// The desktop's analytics client. Events are appended to a JSON-lines log in the data directory
// (AppendOnlyFile: one line per event, lines of earlier runs kept, a line is in the file when
// the call returns). One line is one JSON object with the members, in this order:
//   "type"          "design" or "progression"
//   "name"          design: the event name
//   "status"        progression: "start", "complete" or "fail"
//   "progression"   progression: array of one or two names
//   "value"         design, when the event has one: the float in its shortest form
//   "fields"        design, when the event has custom fields: an object in insertion order,
//                   integers as numbers and strings as strings
//   "frame"         Engine::Time::FrameCount() when sent (0 without an Application)
//   "session_time"  real seconds since the Application started (3 decimals)
//   "utc"           wall-clock time, ISO 8601 with milliseconds ("2024-05-01T12:34:56.789Z")
// A log that cannot be written costs one error line; the game goes on (AppendOnlyFile). The log
// is rotated at `maxEventsFileBytes`.
//
// Remote configuration comes from a JSON file in the data directory (the format of
// RemoteConfigValues::Parse, A/B variants assigned with the InstallId). It is read when the
// client is made, and again on ReloadRemoteConfigs(); each read is delivered at the start of the
// next frame. A missing file delivers no values (logged as information), so the game runs on its
// build values; an unreadable or malformed file does the same with an error line. Construct it
// while an Application runs (see Platform), or the deliveries have no frame to arrive in.
class DesktopAnalyticsClient final : public IAnalyticsClient {
public:
    explicit DesktopAnalyticsClient(DesktopAnalyticsSettings settings = {});

    RemoteConfigValues& RemoteConfigs() override { return remoteConfigs_; }
    // Reads the remote configuration file again (a later update of the service).
    void ReloadRemoteConfigs();

    // In the current data directory.
    std::filesystem::path EventsPath() const;
    std::filesystem::path RemoteConfigPath() const;

    // The line `event` is written as; without `withTimes` the frame, session_time and utc
    // members are left out (for comparisons).
    static std::string EventLine(const AnalyticsEvent& event, bool withTimes = true);

protected:
    void Send(const AnalyticsEvent& event) override;

private:
    DesktopAnalyticsSettings settings_;
    AppendOnlyFile events_;
    RemoteConfigValues remoteConfigs_;
};

}  // namespace Engine
