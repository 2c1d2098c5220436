#pragma once

#include <string>
#include <vector>

#include "zandortools/EasyRemoteConfigs/RemoteConfigAttribute.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfigField.h"

namespace ZandorTools::EasyRemoteConfigs {

// The explicit list of remotely configurable class-wide fields and of the operations to run
// after each update, standing in for a scan of the program by reflection:
//
//     RemoteConfigRegistry::RegisterField("InterStartAt",
//         "Minimal level before first interstitial", &Menus::WinMenu::firstLevelBeforeInter);
//     RemoteConfigRegistry::RegisterUpdateOperation(&Advertisement::OnRemoteConfigsUpdatedExample);
//
// EasyRemoteConfig copies both lists, in registration order, when it initialises. A field or
// operation registered twice is kept once (warning); a null one is refused (error). The lists
// are emptied when the Application is destroyed, so each Application registers its own (from an
// Application::RegisterBeforeSceneLoad hook, or any time before EasyRemoteConfig initialises).
// The fields must be class-wide (they outlive every Application). Main thread only.
class RemoteConfigRegistry {
public:
    struct Entry {
        RemoteConfigAttribute attribute;
        RemoteConfigField field;
    };
    using UpdateOperation = void (*)();

    RemoteConfigRegistry() = delete;

    static void RegisterField(std::string key, std::string description, int* field);
    static void RegisterField(std::string key, std::string description, float* field);
    static void RegisterField(std::string key, std::string description, bool* field);
    static void RegisterField(std::string key, std::string description, std::string* field);
    static void RegisterUpdateOperation(UpdateOperation operation);

    // In registration order.
    static const std::vector<Entry>& Fields();
    static const std::vector<UpdateOperation>& UpdateOperations();

    // Empties both lists (also done when the Application is destroyed).
    static void Clear();

private:
    static void Add(std::string key, std::string description, RemoteConfigField field);
    static void HookReset();
};

}  // namespace ZandorTools::EasyRemoteConfigs
