/*
 * Copies the registered fields and operations, fills the fields from debug entries or from the
 * analytics client, then tells the rest of the game. Both sources end in RemoteConfigFetched,
 * which runs the operations first and the waiting callbacks after them. The remoteConfigs list is
 * the shared state: Register rebuilds it, and the update step overwrites its texts and the fields
 * behind them.
 */
#include "zandortools/EasyRemoteConfigs/EasyRemoteConfig.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/IAnalyticsClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RemoteConfigValues.h"

namespace ZandorTools::EasyRemoteConfigs {

const char* EasyRemoteConfig::BackendName(Backends value) {
    switch (value) {
        case Backends::AnalyticsClient:
            return "AnalyticsClient";
    }
    // Reached when the stored number matches no enumerator.
    return "Unknown";
}

void EasyRemoteConfig::Start() {
    if (initializeAtStart) {
        Initialize();
    }
}

void EasyRemoteConfig::Register() {
    // Clearing first keeps a repeated Initialize from listing entries twice. Each rebuilt entry
    // starts from its field's present value.
    remoteConfigs.clear();
    onRemoteConfigsUpdateds.clear();
    for (const RemoteConfigRegistry::Entry& entry : RemoteConfigRegistry::Fields()) {
        remoteConfigs.emplace_back(entry.attribute.Key(), entry.attribute.Description(),
                                   entry.field);
    }
    for (RemoteConfigRegistry::UpdateOperation operation :
         RemoteConfigRegistry::UpdateOperations()) {
        onRemoteConfigsUpdateds.push_back(operation);
    }
}

void EasyRemoteConfig::Initialize() {
    Register();
    const std::string count = std::to_string(remoteConfigs.size());
    // The debug path returns before the service is touched, so it adds no subscription.
    if (forceDebug) {
        Engine::Log::Info("[EasyRemoteConfig] Initialize on DEBUG with " + count +
                          " remote configs");
        for (RemoteConfig& config : remoteConfigs) {
            for (const RemoteConfig& debug : debugRemoteConfigs) {
                if (debug.Key() == config.Key()) {
                    config.SetValue(debug.Value());
                    // When debug entries share a key, the first one wins.
                    break;
                }
            }
        }
        RemoteConfigFetched();
        return;
    }
    Engine::Log::Info(std::string("[EasyRemoteConfig] Initialize on ") + BackendName(backend) +
                      " with " + count + " remote configs");
    Engine::RemoteConfigValues& service = Engine::Platform::Analytics().RemoteConfigs();
    // Values that are already there are applied before Initialize returns, so callbacks waiting at
    // that point have run by then.
    if (service.IsReady()) {
        OnRemoteConfigsUpdatedEvent();
    }
    // One subscription however often Initialize runs; dropped by the event once this dies.
    service.OnUpdated().RemoveListener(this, &EasyRemoteConfig::OnRemoteConfigsUpdatedEvent);
    service.OnUpdated().AddListener(this, &EasyRemoteConfig::OnRemoteConfigsUpdatedEvent);
}

void EasyRemoteConfig::WhenRemoteConfigFetched(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    // After the first fetch a callback runs inside this call and is not stored, so later updates
    // do not repeat it.
    if (isRemoteConfigFetched) {
        callback();
        return;
    }
    whenRemoteConfigFetched.push_back(std::move(callback));
}

void EasyRemoteConfig::OnRemoteConfigsUpdatedEvent() {
    Engine::IAnalyticsClient& client = Engine::Platform::Analytics();
    const Engine::RemoteConfigValues& service = client.RemoteConfigs();
    for (RemoteConfig& config : remoteConfigs) {
        const std::string received = service.GetValueText(config.Key(), config.Value());
        // With a field at 3 and "abc" received, the entry briefly holds "abc", goes back to "3",
        // and two events follow: a rejection with "abc" and the usual report with "3".
        if (!config.SetValue(received)) {
            // The field keeps its value: that is the one in use, so it is the one reported.
            config.SetValue(RemoteConfig::FieldText(config.Field()));
            Engine::Log::Warning("[EasyRemoteConfig] " + config.Key() + ": the remote value \"" +
                                 received + "\" is not a valid " + config.Type() + "; " +
                                 config.Value() + " stays in use");
            client.DesignEvent("EasyRemoteConfig:RejectedRemoteConfigs:" + config.Key() + ":" +
                               received);
        }
        client.DesignEvent("EasyRemoteConfig:RemoteConfigs:" + config.Key() + ":" + config.Value());
    }
    client.DesignEvent("EasyRemoteConfig:ABTesting:" + service.ABTestingId() + ":" +
                       service.ABTestingVariantId());
    RemoteConfigFetched();
}

void EasyRemoteConfig::RemoteConfigFetched() {
    // A copy: an operation may re-initialise, which refills the list.
    const std::vector<RemoteConfigRegistry::UpdateOperation> operations = onRemoteConfigsUpdateds;
    for (RemoteConfigRegistry::UpdateOperation operation : operations) {
        operation();
    }
    // Set after the operations, so a callback that one of them adds during the first fetch is
    // queued and still runs below.
    isRemoteConfigFetched = true;
    // Taking the list out first makes each callback run once. One that registers another callback
    // cannot disturb this loop, because the flag is already set and the new one runs at once.
    std::vector<std::function<void()>> waiting = std::exchange(whenRemoteConfigFetched, {});
    for (std::function<void()>& callback : waiting) {
        callback();
    }
    Engine::Log::Info("[EasyRemoteConfig] Remote configs fetched");
    for (const RemoteConfig& config : remoteConfigs) {
        Engine::Log::Info("[EasyRemoteConfig] " + config.Key() + " -> " + config.Value());
    }
}

}  // namespace ZandorTools::EasyRemoteConfigs
