#pragma once

#include <string_view>

namespace ZandorTools::PivraManager {

// The publisher SDK's analytics tracker of one level, obtained with
// AnalyticsManager::GetLevel(levelNumber). Every call is sent at once as an event scoped to that
// level; each returns the same tracker, so calls chain. Main thread only.
class ILevel {
public:
    virtual ~ILevel() = default;

    virtual ILevel& ProgressionStart() = 0;
    virtual ILevel& ProgressionComplete() = 0;
    virtual ILevel& ProgressionFailed() = 0;
    // `eventName` may hold ':'-separated segments of its own ("Shop_Unlocked:Cap").
    virtual ILevel& CustomEvent(std::string_view eventName) = 0;
    virtual ILevel& CustomEvent(std::string_view eventName, float eventValue) = 0;
};

}  // namespace ZandorTools::PivraManager
