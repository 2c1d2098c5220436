#pragma once

#include <memory>

#include "zandortools/PivraManager/ILevel.h"

namespace ZandorTools::PivraManager {

// The publisher SDK's analytics entry point.
class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // The tracker of level number `levelNumber` (1-based: the first level is 1; any int is
    // accepted). The same tracker for the same number until the Application is destroyed, when
    // the SDK forgets them; a caller that keeps its pointer past that still has a working tracker,
    // only no longer the one GetLevel returns. Never null. Main thread only.
    static std::shared_ptr<ILevel> GetLevel(int levelNumber);
};

}  // namespace ZandorTools::PivraManager
