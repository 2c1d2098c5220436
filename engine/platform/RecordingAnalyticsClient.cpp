/*
 * Turns recorded events into text and scripted JSON into a posted remote configuration delivery.
 */
#include "engine/platform/RecordingAnalyticsClient.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

std::vector<std::string> RecordingAnalyticsClient::Descriptions() const {
    std::vector<std::string> lines;
    lines.reserve(events_.size());
    for (const AnalyticsEvent& event : events_) {
        lines.push_back(event.ToString());
    }
    return lines;
}

bool RecordingAnalyticsClient::DeliverRemoteConfigs(std::string_view json) {
    std::string error;
    // The constant id makes the picked variant the same in every run.
    std::optional<RemoteConfigData> data = RemoteConfigValues::Parse(
        json, [] { return std::string(kInstallId); }, &error);
    if (!data) {
        Log::Error("[RemoteConfig] Scripted configuration refused: " + error);
        return false;
    }
    // This only posts the data, so true means it parsed, not that the getters serve it yet.
    remoteConfigs_.Deliver(std::move(*data));
    return true;
}

}  // namespace Engine
