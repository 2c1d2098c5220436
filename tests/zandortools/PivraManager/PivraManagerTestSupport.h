#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "tests/support/EngineTest.h"
#include "zandortools/PivraManager/AnalyticsTime.h"

namespace PivraManagerTest {

// An engine on the manual clock whose analytics client records every event.
class AnalyticsTest : public Testing::EngineTest {
protected:
    AnalyticsTest() : analytics(Engine::Platform::Install<Engine::RecordingAnalyticsClient>()) {}

    // The events sent since the last call, described as AnalyticsEvent::ToString does.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent = analytics.Descriptions();
        analytics.Clear();
        return sent;
    }

    // The playtime clock, as the start-up scan would create it.
    ZandorTools::PivraManager::Analyticss::AnalyticsTime& StartPlaytimeClock() {
        return Engine::SceneObject::Create("AnalyticsTime")
            .AddComponent<ZandorTools::PivraManager::Analyticss::AnalyticsTime>();
    }

    Engine::RecordingAnalyticsClient& analytics;
};

}  // namespace PivraManagerTest
