#pragma once

namespace ZandorTools::Core::Startup {

// The toolkit's start-up, run by Engine::Application::Boot() before the first scene loads:
// every registered singleton asset is loaded from the resources folder, then every registered
// auto-initialised singleton is created on its own scene object that survives scene loads.
//
// Registration lists. The classes come from explicit lists, one function per module, each
// naming its classes in declaration order:
//  - Core: RegisterCoreStartupTypes() (CoreStartupTypes.h), called by InstallStartupScans();
//  - every other module with start-up classes provides ZandorTools::<Module>::
//    RegisterStartupTypes(), which calls SingletonAutoInitializeRegistry::Register<T>() /
//    SingletonAssetRegistry::Register<T>(), and the app calls those after InstallStartupScans()
//    and before Boot(), in module order.

// Hooks RunStartupScans into Application::Boot (once per process) and registers Core's
// classes. Safe to call again.
void InstallStartupScans();

// Both scans, on the running Application; does nothing without one.
void RunStartupScans();

}  // namespace ZandorTools::Core::Startup
