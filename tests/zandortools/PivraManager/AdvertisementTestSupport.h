#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestDeviceInfo.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/platform/pivra/PublisherSdkSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/pivra/PivraTestSupport.h"
#include "tests/support/EngineTest.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/PivraManager/LoadingAdsBackground.h"
#include "zandortools/TouchInput/FingerTouch.h"
#include "zandortools/TouchInput/TouchInputHandler.h"
#include "zandortools/TouchInput/TouchManager.h"

namespace AdvertisementTesting {

using ZandorTools::PivraManager::Advertisement;
using ZandorTools::PivraManager::Advertisements::LoadingAdsBackground;

// Ads load in 0.5 s and always fill; interstitials last 5 s, rewarded videos 15 s; no failures.
inline Engine::Pivra::PublisherSdkSettings ScriptedSdk() {
    return PivraTesting::ScriptedSettings();
}

// Options of the wrapper a test builds.
struct WrapperSetup {
    bool withCover = true;
    bool showBannerAtStart = false;
    bool debugEnableLog = true;
    bool debugNoAds = false;
};

// An engine on the manual clock with the desktop SDK on scripted timing, a test device, and an
// Advertisement (with its cover as an inactive child) built the way the scene would hold it.
class AdvertisementTest : public Testing::EngineTest {
protected:
    AdvertisementTest() : device(Engine::Platform::Install<Engine::TestDeviceInfo>()) {
        Engine::UiSystem::Get().SetScreenSize({946.0f, 2048.0f});
        Sdk().Configure(ScriptedSdk());
        // The scene's touch input, in place before the wrapper as in the game.
        ZandorTools::TouchInput::TouchInputHandler::TOUCH_MANAGER();
    }

    static Engine::Pivra::AdvertisementManager& Sdk() {
        return Engine::Pivra::AdvertisementManager::Instance();
    }

    // Builds and initialises the wrapper (Initialize runs at its first enable).
    Advertisement& Make(const WrapperSetup& setup = {}) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Advertisement");
        object.SetActive(false);
        Advertisement& ad = object.AddComponent<Advertisement>();
        if (setup.withCover) {
            Engine::SceneObject& coverObject =
                Engine::SceneObject::Create("LoadingAdsBackground", &object.GetTransform());
            coverObject.AddComponent<LoadingAdsBackground>();
            coverObject.SetActive(false);
        }
        ad.m_showBannerAtStart = setup.showBannerAtStart;
        // The build type is applied when the component wakes; the flags are set afterwards.
        object.SetActive(true);
        ad.debugEnableLog = setup.debugEnableLog;
        ad.debugNoAds = setup.debugNoAds;
        return ad;
    }

    // Runs whole frames covering `seconds` of the 1/60 s manual clock.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Lets the scripted loads finish and the wrapper announce them.
    void LoadAll() { Seconds(0.6); }

    static void TouchDown() {
        ZandorTools::TouchInput::TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Invoke(
            ZandorTools::TouchInput::FingerTouch{});
    }

    // Closes the SDK's ad on screen through its close button.
    static void CloseSdkAd() {
        Engine::Button* button = Sdk().AdCloseButton().Get();
        ASSERT_NE(button, nullptr);
        button->Press();
    }

    // The log lines since the last call, exactly as written.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : log.Entries()) {
            lines.push_back(entry.message);
        }
        log.Clear();
        return lines;
    }

    Engine::TestDeviceInfo& device;
    Engine::LogCapture log;
};

// Records what a caller and the subscribers see, in order.
struct Trace {
    std::vector<std::string> steps;

    void Follow(Advertisement& ad) {
        ad.OnRewardedShow.AddListener([this] { steps.push_back("RewardedShow"); });
        ad.OnRewardedHide.AddListener([this] { steps.push_back("RewardedHide"); });
        ad.OnInterstitialShow.AddListener([this] { steps.push_back("InterstitialShow"); });
        ad.OnInterstitialHide.AddListener([this] { steps.push_back("InterstitialHide"); });
    }
    std::function<void(bool)> Rewarded() {
        return
            [this](bool value) { steps.push_back(value ? "callback(true)" : "callback(false)"); };
    }
    std::function<void()> Continue() {
        return [this] { steps.push_back("callback"); };
    }
};

}  // namespace AdvertisementTesting
