#include "zandortools/Core/Startup/StartupScans.h"

#include "engine/core/Application.h"
#include "zandortools/Core/Startup/CoreStartupTypes.h"
#include "zandortools/Core/Startup/SingletonAssetRegistry.h"
#include "zandortools/Core/Startup/SingletonAutoInitializeRegistry.h"

namespace ZandorTools::Core::Startup {

void InstallStartupScans() {
    static const bool installed = [] {
        Engine::Application::RegisterBeforeSceneLoad(RunStartupScans);
        return true;
    }();
    (void)installed;
    RegisterCoreStartupTypes();
}

void RunStartupScans() {
    if (Engine::Application::CurrentOrNull() == nullptr) {
        return;
    }
    // The two scans do not depend on each other; assets go first so that the auto-initialised
    // components can read their settings from Awake on.
    SingletonAssetRegistry::LoadAll();
    SingletonAutoInitializeRegistry::CreateAll();
}

}  // namespace ZandorTools::Core::Startup
