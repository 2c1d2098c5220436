#include "zandortools/PivraManager/AnalyticsTime.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ZandorTools::PivraManager::Analyticss {

void AnalyticsTime::OnEnable() {
    // Only the first enable starts the count; a disable pauses nothing, as the next frame's
    // difference is capped anyway.
    if (counting_) {
        return;
    }
    counting_ = true;
    previousDateTimeNow = Engine::Time::RealtimeSinceStartup();
}

void AnalyticsTime::Update() {
    const double now = Engine::Time::RealtimeSinceStartup();
    timeSpan = now - previousDateTimeNow;
    previousDateTimeNow = now;
    // Only the upper bound: a clock that went back subtracts.
    sessionPlaytime += std::min(static_cast<float>(timeSpan), kMaxSecondsPerFrame);
}

}  // namespace ZandorTools::PivraManager::Analyticss
