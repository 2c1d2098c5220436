/*
 * Forwards each tracker call to one LevelEvent, built with the level number and kept as long as
 * the tracker, so a level's start and its completion go through the same object; returning *this
 * lets calls chain.
 */
#include "zandortools/PivraManager/AnalyticsLevel.h"

namespace ZandorTools::PivraManager {

AnalyticsLevel::AnalyticsLevel(int levelNumber)
    : levelNumber_(levelNumber), events_(levelNumber, "") {}

ILevel& AnalyticsLevel::ProgressionStart() {
    events_.ProgressionStart();
    return *this;
}

ILevel& AnalyticsLevel::ProgressionComplete() {
    events_.ProgressionComplete();
    return *this;
}

ILevel& AnalyticsLevel::ProgressionFailed() {
    events_.ProgressionFailed();
    return *this;
}

ILevel& AnalyticsLevel::CustomEvent(std::string_view eventName) {
    events_.CustomEvent(eventName);
    return *this;
}

ILevel& AnalyticsLevel::CustomEvent(std::string_view eventName, float eventValue) {
    events_.CustomEvent(eventName, eventValue);
    return *this;
}

}  // namespace ZandorTools::PivraManager
