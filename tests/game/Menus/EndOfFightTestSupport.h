#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/Game/GameManager.h"
#include "tests/game/Game/ScratchDataDirectory.h"
#include "tests/game/Menus/MenusTestSupport.h"
#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/PivraManager/Advertisement.h"

namespace MenusTesting {

// The end-of-fight screens' surroundings: a game manager that only holds the saved level index
// (disabled, so it never starts a game; made first, so that nothing creates a real one), a
// scratch data directory, and on request an advertisement wrapper over the desktop SDK whose
// ads load in 0.25 s and last 1 s.
class EndOfFightTest : public FightTesting::ScratchDataDirectory, public MenusTest {
protected:
    EndOfFightTest() { Game(); }

    static Engine::Pivra::AdvertisementManager& Sdk() {
        return Engine::Pivra::AdvertisementManager::Instance();
    }

    Game::GameManager& Game() {
        if (game_.Get() == nullptr) {
            Engine::SceneObject& object = Engine::SceneObject::Create("GameManager");
            Game::GameManager& manager = object.AddComponent<Game::GameManager>();
            manager.Enabled(false);
            // Its record, as its start-up makes it, so that a credited reward is saved.
            manager.save = Game::GameSaveData::Create(Game::GameSaveData::kSaveName);
            game_ = manager;
        }
        return *game_;
    }

    void SetUpAds(float rewardedFill = 1.0f, float interstitialFill = 1.0f) {
        Engine::Pivra::PublisherSdkSettings settings;
        settings.rewardedFill = rewardedFill;
        settings.interstitialFill = interstitialFill;
        settings.bannerEnabled = false;
        settings.loadDelaySeconds = 0.25f;
        settings.rewardedLengthSeconds = 1.0f;
        settings.interstitialLengthSeconds = 1.0f;
        Sdk().Configure(settings);
        Engine::SceneObject& ads = Engine::SceneObject::Create("Ads");
        ads.AddComponent<ZandorTools::PivraManager::Advertisement>();
        Frames(30);
    }

    // A menu of type T on an object of its own under the canvas, with a body, built inactive
    // and activated once `setUp` has set its fields. A menu manager is not needed: the screen
    // starts shown and is hidden at once here, as the manager would.
    template <class T>
    T& BuildScreen(const std::string& name,
                   const std::function<void(T&, Engine::Transform&)>& setUp) {
        Engine::RectTransform& root = Engine::UiFactory::CreateRect(name, Root());
        Engine::UiFactory::Stretch(root);
        root.Owner().SetActive(false);
        Engine::RectTransform& bodyRect =
            Engine::UiFactory::CreateRect("Body", root.GetTransform());
        Engine::UiFactory::Stretch(bodyRect);
        Engine::AlphaGroup& alpha = bodyRect.Owner().AddComponent<Engine::AlphaGroup>();
        ZandorTools::Menus::Body& body = bodyRect.Owner().AddComponent<ZandorTools::Menus::Body>();
        body.rectTransform = bodyRect;
        body.canvasGroup = alpha;
        T& screen = root.Owner().template AddComponent<T>();
        screen.body = body;
        setUp(screen, bodyRect.GetTransform());
        root.Owner().SetActive(true);
        screen.HideImmediately();
        return screen;
    }

    // A fade that makes show and hide animated (the show hook then runs before activation).
    // Owned by the application's registry, so it outlives every menu.
    const ZandorTools::Menus::Fade& Fade() {
        if (fade_ == nullptr) {
            fade_ = &app.Assets().Add(std::make_unique<ZandorTools::Menus::Fade>("TestFade"));
        }
        return *fade_;
    }

    // Runs until `done` holds or `seconds` of 1/60 s frames have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    // Waits for the shown ad and closes it: after its countdown, or at once (a video not
    // watched to the end).
    void CloseAd(bool watchToTheEnd) {
        ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 2.0));
        if (watchToTheEnd) {
            ASSERT_TRUE(RunUntil([] { return Sdk().SecondsLeft() == 0; }, 3.0));
        }
        ASSERT_TRUE(RunUntil([] { return Sdk().CanCloseAd(); }, 3.0));
        Sdk().AdCloseButton()->Press();
        Frames(3);
    }

private:
    Engine::Ref<Game::GameManager> game_;
    const ZandorTools::Menus::Fade* fade_ = nullptr;
};

}  // namespace MenusTesting
