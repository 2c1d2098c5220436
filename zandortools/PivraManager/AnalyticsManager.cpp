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
    // Level numbers only grow over a long run: trackers of other levels that nobody holds any
    // more are forgotten rather than kept one per level ever played.
    std::map<int, std::shared_ptr<AnalyticsLevel>>& levels = Levels();
    std::erase_if(levels, [levelNumber](const auto& entry) {
        return entry.first != levelNumber && entry.second.use_count() == 1;
    });
    std::shared_ptr<AnalyticsLevel>& level = levels[levelNumber];
    if (!level) {
        level = std::make_shared<AnalyticsLevel>(levelNumber);
    }
    return level;
}

}  // namespace ZandorTools::PivraManager
