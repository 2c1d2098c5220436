/*
 * Registers AnalyticsTime by type with the auto-initialise registry; another start-up class of
 * this module needs its own Register call here.
 */
#include "zandortools/PivraManager/PivraManagerStartupTypes.h"

#include "zandortools/Core/Startup/SingletonAutoInitializeRegistry.h"
#include "zandortools/PivraManager/AnalyticsTime.h"

namespace ZandorTools::PivraManager {

void RegisterStartupTypes() {
    Core::Startup::SingletonAutoInitializeRegistry::Register<Analyticss::AnalyticsTime>();
}

}  // namespace ZandorTools::PivraManager
