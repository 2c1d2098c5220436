/*
 * Checks the input of the public design and progression calls and packs it into one AnalyticsEvent
 * for Send. The DesignEvent overloads differ only in what they pass to SendDesign, which holds
 * their shared checks; the one-name ProgressionEvent likewise goes through the two-name form. An
 * event without its required name ends here and Send is not called.
 */
#include "engine/platform/IAnalyticsClient.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsText.h"

namespace Engine {

void IAnalyticsClient::DesignEvent(std::string_view eventName) {
    SendDesign(eventName, std::nullopt, nullptr);
}

void IAnalyticsClient::DesignEvent(std::string_view eventName, float eventValue) {
    SendDesign(eventName, eventValue, nullptr);
}

void IAnalyticsClient::DesignEvent(std::string_view eventName, const CustomFields& fields) {
    SendDesign(eventName, std::nullopt, &fields);
}

void IAnalyticsClient::DesignEvent(std::string_view eventName, float eventValue,
                                   const CustomFields& fields) {
    SendDesign(eventName, eventValue, &fields);
}

void IAnalyticsClient::SendDesign(std::string_view eventName, std::optional<float> eventValue,
                                  const CustomFields* fields) {
    if (eventName.empty()) {
        Log::Error("[Analytics] A design event without a name was dropped");
        return;
    }
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Design;
    event.name = std::string(eventName);
    // Only the value is given up, not the event. The warning has to come before the reset, because
    // it prints the number that the reset removes.
    if (eventValue && !std::isfinite(*eventValue)) {
        Log::Warning("[Analytics] Design event " + event.name + " has the value " +
                     AnalyticsText::Float(*eventValue) + "; sent without a value");
        eventValue.reset();
    }
    event.value = eventValue;
    if (fields != nullptr) {
        event.fields = *fields;
    }
    Send(event);
}

void IAnalyticsClient::ProgressionEvent(ProgressionStatus status, std::string_view progression01) {
    ProgressionEvent(status, progression01, {});
}

void IAnalyticsClient::ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                        std::string_view progression02) {
    // Only the first name is required. An empty second name passes through unchanged, which is how
    // an event from the one-name overload arrives here.
    if (progression01.empty()) {
        Log::Error("[Analytics] A progression event without a progression name was dropped");
        return;
    }
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.status = status;
    event.progression01 = std::string(progression01);
    event.progression02 = std::string(progression02);
    Send(event);
}

}  // namespace Engine
