#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "zandortools/Core/DesignPatterns/Singleton.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfig.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfigRegistry.h"

namespace ZandorTools::EasyRemoteConfigs {

// Lets tuning values change from the analytics client's remote configuration and A/B testing
// without a new build. The values are the class-wide fields of RemoteConfigRegistry; each time
// the remote values arrive, every field is parsed from its text and overwritten (a text that
// does not parse leaves the field alone), the values are reported back as design events
// ("EasyRemoteConfig:RemoteConfigs:<key>:<value>", then
// "EasyRemoteConfig:ABTesting:<id>:<variant>"), and the registered update operations run.
//
// States: not initialised -> waiting for the service -> fetched. With `forceDebug` the debug
// entries stand in for the service and the fetch happens at once, without design events.
// Main thread only.
class EasyRemoteConfig : public Core::DesignPatterns::Singleton<EasyRemoteConfig> {
public:
    // Where remote values come from; the single member is the platform's analytics client
    // (Engine::Platform::Analytics()).
    enum class Backends : std::int32_t {
        AnalyticsClient = 0,
    };

    // Initialize() when the component first runs (Start). Default false (scene value).
    bool initializeAtStart = false;
    Backends backend = Backends::AnalyticsClient;
    // Use `debugRemoteConfigs` instead of the service. Default false (scene value).
    bool forceDebug = false;
    // Key/value pairs applied to the registered values of the same keys with `forceDebug`
    // (build them with RemoteConfig::Debug).
    std::vector<RemoteConfig> debugRemoteConfigs;
    // The registered values, in registration order (filled by Initialize).
    std::vector<RemoteConfig> remoteConfigs;
    // The registered update operations, in registration order (filled by Initialize).
    std::vector<RemoteConfigRegistry::UpdateOperation> onRemoteConfigsUpdateds;
    // Callbacks waiting for the first fetch.
    std::vector<std::function<void()>> whenRemoteConfigFetched;
    bool isRemoteConfigFetched = false;

    // Registers the values and operations, then applies the debug entries (with `forceDebug`)
    // or follows the analytics client's remote configuration: at once if it is ready, and at
    // every later update. Calling it again registers afresh and keeps one subscription.
    void Initialize();
    // Runs `callback` now if values have been fetched, otherwise once at the first fetch.
    void WhenRemoteConfigFetched(std::function<void()> callback);

    // The update step: reads every registered value from the client, reports them, then the
    // fetched step. Called on each update of the client's remote configuration.
    void OnRemoteConfigsUpdatedEvent();
    // The fetched step: runs the update operations, marks the fetch, runs and forgets the
    // waiting callbacks, and logs the values.
    void RemoteConfigFetched();

    // The name of a backend as the log shows it ("AnalyticsClient").
    static const char* BackendName(Backends value);

protected:
    void Start() override;

private:
    void Register();
};

}  // namespace ZandorTools::EasyRemoteConfigs
