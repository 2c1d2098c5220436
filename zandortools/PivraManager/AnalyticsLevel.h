#pragma once

#include <string_view>

#include "zandortools/PivraManager/Analytics.h"
#include "zandortools/PivraManager/ILevel.h"

namespace ZandorTools::PivraManager {

// The SDK's level tracker on the desktop. The SDK is free to name its events; this one speaks
// the toolkit's level grammar (Analytics::LevelEvent) with the 1-based level number as the level
// index and no level id, so for level number 5:
//   ProgressionStart()          progression start  (Level_0005)
//   ProgressionComplete()       progression complete (Level_0005), then design "Time:Level_0005"
//                               with the playtime since the last start
//   ProgressionFailed()         progression fail (Level_0005), then "Time:Level_0005"
//   CustomEvent(name[, value])  design "Level_0005:" + name [with the value]
// so a catalogue name such as "Shop_Unlocked:Cap" arrives as "Level_0005:Shop_Unlocked:Cap".
// All of it goes to the engine's analytics client (Engine::Platform::Analytics()) at call time.
class AnalyticsLevel final : public ILevel {
public:
    explicit AnalyticsLevel(int levelNumber);

    int LevelNumber() const { return levelNumber_; }

    ILevel& ProgressionStart() override;
    ILevel& ProgressionComplete() override;
    ILevel& ProgressionFailed() override;
    ILevel& CustomEvent(std::string_view eventName) override;
    ILevel& CustomEvent(std::string_view eventName, float eventValue) override;

private:
    int levelNumber_;
    Analytics::LevelEvent events_;
};

}  // namespace ZandorTools::PivraManager
