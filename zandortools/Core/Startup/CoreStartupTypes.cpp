/*
 * Puts Core's classes into the two start-up registries through explicit calls, one per class. An
 * asset entry pairs the file name with a load function, which runs later when
 * SingletonAssetRegistry::LoadAll walks the list.
 */
#include "zandortools/Core/Startup/CoreStartupTypes.h"

#include "zandortools/Core/AppInfo/AppVersion.h"
#include "zandortools/Core/AppInfo/BuildSetting.h"
#include "zandortools/Core/AppInfo/Device.h"
#include "zandortools/Core/AppInfo/ScriptingSymbolManaged.h"
#include "zandortools/Core/DesignPatterns/StateMachineUpdater.h"
#include "zandortools/Core/Startup/SingletonAssetRegistry.h"
#include "zandortools/Core/Startup/SingletonAutoInitializeRegistry.h"

namespace ZandorTools::Core::Startup {

void RegisterCoreStartupTypes() {
    SingletonAutoInitializeRegistry::Register<AppInfo::AppVersion>();
    SingletonAutoInitializeRegistry::Register<AppInfo::Device>();
    SingletonAutoInitializeRegistry::Register<DesignPatterns::StateMachineUpdater>();

    // Order matters here: LoadAll follows registration order, so BuildSetting is loaded before
    // ScriptingSymbolManaged.
    SingletonAssetRegistry::Register<AppInfo::BuildSetting>();
    SingletonAssetRegistry::Register<AppInfo::ScriptingSymbolManaged>();
}

}  // namespace ZandorTools::Core::Startup
