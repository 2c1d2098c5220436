#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

// One delivery of remote configuration: the values by key and the A/B test this installation
// takes part in (both identifiers empty when there is none).
struct RemoteConfigData {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    std::string abTestingId;
    std::string abTestingVariantId;
};

// The remote configuration an analytics client serves: values by key with typed getters, the
// A/B-testing identifiers, and the news that values have arrived.
//
// Nothing is ready at first: getters return their defaults until the first delivery. Deliver()
// applies its data at the start of the next frame (MainThreadDispatcher), then IsReady() turns
// true and OnUpdated() is invoked, every time data arrives. A later delivery replaces all values.
//
// Getters: a missing key (or a null value) gives the default silently. A value of another type
// gives the default with one warning per key and delivery (the getters may be polled every
// frame). GetInt takes JSON integers that fit an int; GetFloat any JSON number that fits a
// float; GetBool JSON true/false; GetString JSON strings. GetValueText serves every type as
// text. Main thread only.
class RemoteConfigValues {
public:
    // Parse keeps at most this many values, and none whose key or text (strings as they are,
    // other values in their compact JSON form) is longer than kMaxTextLength; each cut is
    // logged.
    static constexpr std::size_t kMaxValues = 256;
    static constexpr std::size_t kMaxTextLength = 1024;

    RemoteConfigValues();
    RemoteConfigValues(const RemoteConfigValues&) = delete;
    RemoteConfigValues& operator=(const RemoteConfigValues&) = delete;

    bool IsReady() const { return ready_; }
    // Invoked on the main thread after each delivery has been applied.
    Event<>& OnUpdated() { return onUpdated_; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // The value as text whatever its type: strings unchanged, numbers in their JSON form ("45",
    // "0.5"), "true"/"false", arrays and objects as compact JSON.
    std::string GetValueText(std::string_view key, std::string_view defaultValue) const;

    // Empty until a delivery names an A/B test.
    const std::string& ABTestingId() const { return data_.abTestingId; }
    const std::string& ABTestingVariantId() const { return data_.abTestingVariantId; }

    // Applies `data` at the start of the next frame (dropped with a warning when no Application
    // runs). Several deliveries before that frame are applied in order.
    void Deliver(RemoteConfigData data);

    // Reads the remote configuration file format:
    //   {
    //     "values": { "InterStartAt": 4, "InterEvery": "45" },
    //     "abTesting": { "id": "interstitial_pacing", "variants": ["control", "fast"] }
    //   }
    // Both members are optional. "abTesting" may name its variant directly ("variant": "fast")
    // or list variants, in which case this installation's variant is picked from the list by
    // AssignVariant with the id `installId` returns (asked only then). Members of the wrong
    // shape are ignored with a warning. Returns nothing, with `error` set, for text that is not
    // a JSON object.
    static std::optional<RemoteConfigData> Parse(std::string_view text,
                                                 const std::function<std::string()>& installId,
                                                 std::string* error);

    // The variant of `variants` (not empty) an installation gets in test `testId`: the same for
    // the same installation and test on every run and platform, spread evenly over installations.
    static std::string AssignVariant(std::string_view installId, std::string_view testId,
                                     const std::vector<std::string>& variants);

private:
    const nlohmann::ordered_json* Lookup(std::string_view key) const;
    // "a string, not an int".
    static std::string WrongType(const nlohmann::ordered_json& value, std::string_view wanted);
    void WarnUnusable(std::string_view key, const std::string& problem,
                      const std::string& defaultText) const;

    RemoteConfigData data_;
    bool ready_ = false;
    Event<> onUpdated_;
    // Keys already warned about since the last delivery.
    mutable std::vector<std::string> warned_;
    // Expires with this object, so a delivery posted before its destruction is skipped.
    std::shared_ptr<int> alive_;
};

}  // namespace Engine
