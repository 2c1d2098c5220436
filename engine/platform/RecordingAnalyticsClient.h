#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IAnalyticsClient.h"
#include "engine/platform/RemoteConfigValues.h"

namespace Engine {

// Test analytics: keeps every event in memory, in order, and serves the remote configuration a
// test scripts with DeliverRemoteConfigs (nothing is ever ready until it does, like a service
// that never answers).
class RecordingAnalyticsClient final : public IAnalyticsClient {
public:
    // The install id the A/B variants are assigned with.
    static constexpr const char* kInstallId = "00000000000000000000000000000000";

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    // AnalyticsEvent::ToString of every event, in order.
    std::vector<std::string> Descriptions() const;
    void Clear() { events_.clear(); }

    RemoteConfigValues& RemoteConfigs() override { return remoteConfigs_; }
    // Parses `json` as the desktop's remote configuration file and delivers it at the start of
    // the next frame. Text that does not parse is refused (error logged), nothing is delivered.
    bool DeliverRemoteConfigs(std::string_view json);

protected:
    void Send(const AnalyticsEvent& event) override { events_.push_back(event); }

private:
    std::vector<AnalyticsEvent> events_;
    RemoteConfigValues remoteConfigs_;
};

}  // namespace Engine
