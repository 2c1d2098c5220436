#pragma once

#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"

namespace ZandorTools::PivraManager::Analyticss {

// The session's playtime for the toolkit's level analytics, created before the first scene
// (auto-initialised, see RegisterStartupTypes).
//
// Counts the application's real clock (Engine::Time::RealtimeSinceStartup: the wall clock in a
// window, the manual clock in tests and headless runs), unaffected by the time scale: from the
// moment it is first enabled, every frame adds the time since the previous frame, but at most
// kMaxSecondsPerFrame, so time spent in the background or in a long stall counts as one second.
class AnalyticsTime : public Core::DesignPatterns::SingletonAutoInitialize<AnalyticsTime> {
public:
    static constexpr float kMaxSecondsPerFrame = 1.0f;

    // Seconds of play counted so far.
    float SessionPlaytime() const { return sessionPlaytime; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Clock reading (seconds) of the previous count; set when first enabled.
    double previousDateTimeNow = 0.0;
    // Seconds between the last two counts, before the cap.
    double timeSpan = 0.0;
    float sessionPlaytime = 0.0f;
    bool counting_ = false;
};

}  // namespace ZandorTools::PivraManager::Analyticss
