#pragma once

namespace ZandorTools::Core::Startup {

// Lists Core's start-up classes in declaration order: the auto-initialised AppVersion, Device
// and StateMachineUpdater, and the singleton assets BuildSetting and ScriptingSymbolManaged.
void RegisterCoreStartupTypes();

}  // namespace ZandorTools::Core::Startup
