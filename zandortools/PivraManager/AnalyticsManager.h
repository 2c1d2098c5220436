#pragma once

#include <memory>

#include "zandortools/PivraManager/ILevel.h"

namespace ZandorTools::PivraManager {

// The publisher SDK's analytics entry point.
class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // The tracker of level number `levelNumber` (1-based: the first level is 1; any int is
    // accepted). The same tracker for the same number as long as a caller holds it, and until
    // another number is asked for when none does (a tracker nobody holds is then forgotten);
    // all are forgotten when the Application is destroyed. A caller that keeps its pointer past
    // that still has a working tracker, only no longer the one GetLevel returns. Never null.
    // Main thread only.
    static std::shared_ptr<ILevel> GetLevel(int levelNumber);
};

}  // namespace ZandorTools::PivraManager
