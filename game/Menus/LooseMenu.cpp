/*
 * Runs the defeat screen's two ways back into the level: a plain retry, or a revive after a
 * rewarded video. A showing hides the retry button and starts one delay that brings it back,
 * either from OnShowStart or, when the object is still inactive, from the next OnEnable. Both
 * exits restart the level and hide the screen.
 */
#include "game/Menus/LooseMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Game/FightInput.h"
#include "game/Game/GameManager.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/MenuParts.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/PivraManager/Ads.h"

namespace Menus {

namespace {

void RestartLevel() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->RestartLevel();
    }
}

}  // namespace

void LooseMenu::Awake() {
    if (Engine::Button* button = retryBtn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &LooseMenu::Reload);
    }
    if (Engine::Button* button = reviveBtn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &LooseMenu::OnBtnRevive);
    }
}

void LooseMenu::OnEnable() {
    // The callback holds a handle to the image, not to this screen, and so tolerates the image
    // being gone.
    const Engine::Ref<Engine::SceneObject> mark = unavailableImg;
    availability_.Follow([mark](bool available) {
        if (Engine::SceneObject* image = mark.Get(); image != nullptr) {
            image->SetActive(!available);
        }
    });
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(RewardedPlacement);
    if (retryPending_) {
        StartRetryDelay();
    }
}

void LooseMenu::StartRetryDelay() {
    retryPending_ = false;
    // A delay left from an earlier showing would bring the button back early, so it is stopped
    // before the new one starts.
    StopRoutine(retryRoutine_);
    retryRoutine_ = StartRoutine(ShowRetryLater());
}

void LooseMenu::OnDisable() {
    availability_.Unfollow();
}

void LooseMenu::OnShowStart() {
    Menu::OnShowStart();
    reviveRequested_ = false;
    if (Engine::Button* button = retryBtn.Get(); button != nullptr) {
        button->Owner().SetActive(false);
    }
    // An animated show runs this hook before it activates the screen's object, and an inactive
    // object runs no routine: the delay then starts when the object is activated.
    retryPending_ = true;
    if (Owner().ActiveInHierarchy()) {
        StartRetryDelay();
    }
    KeysPanelController::Hide(true);
}

Engine::Routine LooseMenu::ShowRetryLater() {
    co_await Engine::WaitForSeconds{RetryDelaySeconds};
    if (Engine::Button* button = retryBtn.Get(); button != nullptr) {
        button->Owner().SetActive(true);
    }
}

void LooseMenu::OnBtnRevive() {
    // A second tap before the video's answer would ask for a second video and restart twice.
    if (reviveRequested_) {
        return;
    }
    // Set before the request: should the answer arrive inside the call, it clears the flag, and
    // setting it afterwards would block later taps.
    reviveRequested_ = true;
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    const Engine::Ref<LooseMenu> self(this);
    ZandorTools::PivraManager::Ads::ShowRewardedVideo(RewardedPlacement, [self](bool success) {
        if (LooseMenu* screen = self.Get(); screen != nullptr) {
            screen->OnReviveRewarded(success);
        }
    });
}

void LooseMenu::OnReviveRewarded(bool success) {
    // Cleared for a failed video too, so the player can ask again.
    reviveRequested_ = false;
    if (!success) {
        return;
    }
    // The revive reaches the fight input before the restart; Reload has no such step and simply
    // replays the level.
    if (Game::FightInput* input = Game::FightInput::Instance(); input != nullptr) {
        input->Revive();
    }
    RestartLevel();
    Hide();
}

void LooseMenu::Reload() {
    RestartLevel();
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    Hide();
}

}  // namespace Menus
