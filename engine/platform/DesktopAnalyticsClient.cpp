#include "engine/platform/DesktopAnalyticsClient.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallId.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonText.h"

namespace Engine {

namespace {

// Remote configuration files are small; anything bigger is a mistake, not a configuration.
constexpr std::size_t kRemoteConfigReadLimit = std::size_t{64} * 1024U;

std::string UtcNow() {
    const auto now = CalendarClock::Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%03dZ", static_cast<int>(millis));
    return std::string(text, length) + tail;
}

}  // namespace

DesktopAnalyticsClient::DesktopAnalyticsClient(DesktopAnalyticsSettings settings)
    : settings_(std::move(settings)), events_("[Analytics]", settings_.maxEventsFileBytes) {
    ReloadRemoteConfigs();
}

std::filesystem::path DesktopAnalyticsClient::EventsPath() const {
    return DataDirectory::Path() / settings_.eventsFileName;
}

std::filesystem::path DesktopAnalyticsClient::RemoteConfigPath() const {
    return DataDirectory::Path() / settings_.remoteConfigFileName;
}

std::string DesktopAnalyticsClient::EventLine(const AnalyticsEvent& event, bool withTimes) {
    // ordered_json keeps members in insertion order, while plain nlohmann::json sorts them by key.
    // The order of the assignments below is therefore the order in the file.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    if (event.kind == AnalyticsEvent::Kind::Design) {
        line["type"] = "design";
        line["name"] = event.name;
        // Tests presence, so a value of 0 is written and only an unset one leaves the member out.
        if (event.value) {
            line["value"] = JsonText::EncodeFloat(*event.value);
        }
        if (!event.fields.Empty()) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            for (const CustomFields::Field& field : event.fields.Fields()) {
                if (const int* number = std::get_if<int>(&field.value)) {
                    fields[field.key] = *number;
                } else {
                    fields[field.key] = std::get<std::string>(field.value);
                }
            }
            line["fields"] = std::move(fields);
        }
    } else {
        line["type"] = "progression";
        line["status"] = std::string(AnalyticsEvent::StatusName(event.status));
        // A single name is still written as an array, such as ["Level_0001"], so readers meet one
        // type in this member.
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        names.push_back(event.progression01);
        if (!event.progression02.empty()) {
            names.push_back(event.progression02);
        }
        line["progression"] = std::move(names);
    }
    if (withTimes) {
        // Without an Application, frame and session_time are both 0, while utc is still the real
        // time.
        const Application* app = Application::CurrentOrNull();
        line["frame"] = app != nullptr ? app->TimeValues().frameCount : 0U;
        const double seconds = app != nullptr ? app->TimeValues().realtimeSinceStartup : 0.0;
        // Rounds to whole milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
        line["session_time"] = std::round(seconds * 1000.0) / 1000.0;
        line["utc"] = UtcNow();
    }
    return JsonText::DumpCompact(line);
}

void DesktopAnalyticsClient::Send(const AnalyticsEvent& event) {
    // The result of AppendLine is not used: an event that cannot be written is dropped and not
    // tried again.
    events_.AppendLine(EventsPath(), EventLine(event));
}

void DesktopAnalyticsClient::ReloadRemoteConfigs() {
    const std::filesystem::path path = RemoteConfigPath();
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(path, kRemoteConfigReadLimit);
    // Starts out default-constructed and is replaced only after a successful parse, so a missing,
    // unreadable or malformed file all deliver the same data.
    RemoteConfigData data;
    if (read.status == AtomicFile::ReadStatus::Missing) {
        Log::Info("[RemoteConfig] No " + path.string() + "; the build values are used");
    } else if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Error("[RemoteConfig] Could not read " + path.string() + ": " + read.error +
                   "; the build values are used");
    } else {
        std::string error;
        // The install id is passed as a function, so InstallId::Get runs only if Parse calls it.
        std::optional<RemoteConfigData> parsed = RemoteConfigValues::Parse(
            read.bytes, [] { return InstallId::Get(); }, &error);
        if (parsed) {
            data = std::move(*parsed);
        } else {
            Log::Error("[RemoteConfig] " + path.string() + " is not valid: " + error +
                       "; the build values are used");
        }
    }
    // Every branch above reaches this line; returning early from one would leave that read without
    // a delivery.
    remoteConfigs_.Deliver(std::move(data));
}

}  // namespace Engine
