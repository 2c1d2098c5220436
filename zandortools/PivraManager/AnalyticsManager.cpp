/*
 * Hands out one shared tracker per level number from a map that is created, together with its
 * reset hook, on first use.
 */
#include "zandortools/PivraManager/AnalyticsManager.h"

#include <map>

#include "engine/core/Application.h"
#include "zandortools/PivraManager/AnalyticsLevel.h"

namespace ZandorTools::PivraManager {

namespace {

std::map<int, std::shared_ptr<AnalyticsLevel>>& Levels() {
    static std::map<int, std::shared_ptr<AnalyticsLevel>> levels;
    static const bool hooked = [] {
        Engine::Application::RegisterStaticReset([] { Levels().clear(); });
        return true;
    }();
    (void)hooked;
    return levels;
}

}  // namespace

std::shared_ptr<ILevel> AnalyticsManager::GetLevel(int levelNumber) {
    // Indexing inserts a null pointer for a new number; the reference lets the assignment below
    // fill that entry.
    std::shared_ptr<AnalyticsLevel>& level = Levels()[levelNumber];
    if (!level) {
        level = std::make_shared<AnalyticsLevel>(levelNumber);
    }
    return level;
}

}  // namespace ZandorTools::PivraManager
