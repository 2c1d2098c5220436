#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/AnalyticsEvent.h"
#include "engine/platform/CustomFields.h"
#include "engine/platform/RemoteConfigValues.h"

namespace Engine {

// The analytics client: sends design and progression events and serves remote configuration.
// Reached through Platform::Analytics(). Sending is fire-and-forget: a client that cannot
// deliver logs it and the game goes on. Main thread only.
//
// The senders check their input before an implementation sees it: an event with an empty name
// (design) or an empty first progression name is dropped with an error; a value that is not a
// finite number is dropped from the event with a warning (the event itself is sent).
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;

    // Design events. `eventName` is made of segments separated by ':'.
    void DesignEvent(std::string_view eventName);
    void DesignEvent(std::string_view eventName, float eventValue);
    void DesignEvent(std::string_view eventName, const CustomFields& fields);
    void DesignEvent(std::string_view eventName, float eventValue, const CustomFields& fields);

    // Progression events with one or two names ("Level_0003", then "Part_0001"); an empty
    // second name means one name.
    void ProgressionEvent(ProgressionStatus status, std::string_view progression01);
    void ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                          std::string_view progression02);

    // The remote configuration this client serves; lives as long as the client.
    virtual RemoteConfigValues& RemoteConfigs() = 0;

protected:
    // A checked event, to be recorded or transmitted.
    virtual void Send(const AnalyticsEvent& event) = 0;

private:
    void SendDesign(std::string_view eventName, std::optional<float> eventValue,
                    const CustomFields* fields);
};

}  // namespace Engine
