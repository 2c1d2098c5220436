#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/platform/pivra/CrossPromotion.h"
#include "engine/platform/pivra/PublisherSdkSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTap.h"

namespace PivraTesting {

// Scripted timing: every ad loads in 0.5 s and always fills, never fails, interstitials last 5 s
// and rewarded videos 15 s.
inline Engine::Pivra::PublisherSdkSettings ScriptedSettings() {
    Engine::Pivra::PublisherSdkSettings settings;
    settings.interstitialFill = 1.0f;
    settings.rewardedFill = 1.0f;
    settings.bannerFill = 1.0f;
    settings.loadDelaySeconds = 0.5f;
    settings.interstitialLengthSeconds = 5.0f;
    settings.rewardedLengthSeconds = 15.0f;
    settings.interstitialClosableAfter = 1.0f;
    settings.showFailureRate = 0.0f;
    settings.interstitialMinimumDelaySeconds = 0;
    settings.bannerEnabled = true;
    return settings;
}

// An engine with a 946 × 2048 screen (canvas units are pixels) and the SDK on scripted timing.
class PivraTest : public Testing::EngineTest {
protected:
    PivraTest() {
        Engine::UiSystem::Get().SetScreenSize({946.0f, 2048.0f});
        Sdk().Configure(ScriptedSettings());
    }

    static Engine::Pivra::AdvertisementManager& Sdk() {
        return Engine::Pivra::AdvertisementManager::Instance();
    }
    static Engine::Pivra::CrossPromotion& Promo() {
        return Engine::Pivra::CrossPromotion::Instance();
    }

    // Runs whole frames covering `seconds` of the 1/60 s manual clock.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Taps the button at its centre, as the headless bot does (see Testing::TapAtCentre).
    static bool Tap(const Engine::Ref<Engine::Button>& button) {
        return Testing::TapAtCentre(button);
    }
};

// Records the answer of an ad request and whether it came inside the call.
struct Answer {
    std::optional<bool> value;
    int calls = 0;
    std::function<void(bool)> Callback() {
        return [this](bool v) {
            value = v;
            ++calls;
        };
    }
};

}  // namespace PivraTesting
