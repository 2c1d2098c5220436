#include "game/Menus/WinMenu.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/pivra/CrossPromotion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/LevelBar.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "zandortools/EasyReviews/EasyReview.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace Menus {

namespace {

using ZandorTools::RewardMultiplier::RewardMultiplier;

// The remote configuration may have moved the threshold during a run.
const bool staticResetRegistered = [] {
    // Registered as a side effect of initialising this constant; the value itself carries no
    // information.
    Engine::Application::RegisterStaticReset(
        [] { WinMenu::firstLevelBeforeInter = WinMenu::DefaultFirstLevelBeforeInter; });
    return true;
}();

// The reward panel's win hook; a named type so that the screen can tell its own hook apart
// from another screen's.
struct NextStep {
    // A reference rather than a plain pointer, because the hook is stored outside the screen and
    // can be called after it is gone.
    Engine::Ref<WinMenu> menu;
    void operator()() const {
        if (WinMenu* screen = menu.Get(); screen != nullptr) {
            screen->Next();
        } else {
            Engine::Log::Warning(
                "WinMenu: the win screen is gone; the reward panel hands over to nobody");
        }
    }
};

int PlayerLevel() {
    const Game::GameManager* game = Game::GameManager::Instance();
    // Level 0 stands for a missing manager; it matches neither the review nor the promotion
    // condition.
    return game != nullptr ? game->PlayerLevel() : 0;
}

}  // namespace

void WinMenu::Awake() {
    (void)staticResetRegistered;
    RewardMultiplier::winMenuNext = NextStep{Engine::Ref<WinMenu>(this)};
}

void WinMenu::OnDestroy() {
    // target gives null when the hook holds another type, and the second test rules out another
    // WinMenu. A hook installed by a newer screen therefore survives the destruction of this one.
    if (const NextStep* hook = RewardMultiplier::winMenuNext.target<NextStep>();
        hook != nullptr && hook->menu.Get() == this) {
        RewardMultiplier::winMenuNext = nullptr;
    }
    Menu::OnDestroy();
}

void WinMenu::OnEnable() {
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(RewardedPlacement);
}

void WinMenu::SetCurrentLevelText(int index) {
    if (Engine::Text* label = currentLevelText.Get(); label != nullptr) {
        label->SetText(" 关卡 " + std::to_string(index) + " 完成");
    }
}

void WinMenu::OnShowStart() {
    Menu::OnShowStart();
    leaving_ = false;
    // The panel's amount is this level's reward again, whatever the last showing's video made of
    // it. The panel opens its choice when its object is enabled, just after this hook; a panel
    // already enabled (a show during the hide) opens it again now.
    if (RewardMultiplier* panel = moneyMultiplierUI.Get(); panel != nullptr) {
        panel->baseMoneyReward = levelReward;
        if (panel->Owner().ActiveInHierarchy()) {
            panel->Begin();
        }
    }
    if (LevelBar* bar = levelBar.Get(); bar != nullptr) {
        bar->UpdateDisplays();
    }
    KeysPanelController::Hide(true);
    const int level = PlayerLevel();
    if (level % 10 == 4) {
        if (auto* review = ZandorTools::EasyReviews::EasyReview::Instance(); review != nullptr) {
            review->Show();
        }
    }
    // A screen shown before any victory (level 0) is no fifth level.
    if (level > 0 && level % 5 == 0) {
        if (const Engine::RectTransform* area = crossPromoSquare.Get(); area != nullptr) {
            Engine::Pivra::CrossPromotion::Instance().ShowSquare(*area);
        }
    }
}

void WinMenu::OnHideStart() {
    Menu::OnHideStart();
    // Called on every hide, whether or not this showing put up a square.
    Engine::Pivra::CrossPromotion::Instance().HideSquare();
}

void WinMenu::Next() {
    // One way out per showing: a second call while the interstitial plays would load the next
    // level twice.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    PayReward();
    if (ShowBossReward()) {
        return;
    }
    if (PlayerLevel() < firstLevelBeforeInter) {
        InterEnd();
        return;
    }
    const Engine::Ref<WinMenu> self(this);
    ZandorTools::PivraManager::Ads::ShowInterstitial([self] {
        if (WinMenu* screen = self.Get(); screen != nullptr) {
            screen->InterEnd();
        }
    });
}

void WinMenu::PayReward() {
    RewardMultiplier* panel = moneyMultiplierUI.Get();
    const int amount = panel != nullptr ? panel->baseMoneyReward : levelReward;
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        Engine::Log::Warning("WinMenu: no game manager; the reward of " + std::to_string(amount) +
                             " is not paid");
        return;
    }
    if (amount < 0) {
        Engine::Log::Warning("WinMenu: a reward of " + std::to_string(amount) +
                             " is no reward; nothing is paid");
        return;
    }
    game->AddCurrency(amount);
    if (panel != nullptr) {
        panel->baseMoneyReward = levelReward;
    }
}

bool WinMenu::ShowBossReward() {
    const Game::GameManager* game = Game::GameManager::Instance();
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    BossReward* reward = screens != nullptr ? screens->BossReward() : nullptr;
    if (game == nullptr || !game->LastVictoryWasBoss() || reward == nullptr) {
        return false;
    }
    // The boss reward leads on through its own interstitial.
    reward->Show();
    Hide();
    return true;
}

void WinMenu::InterEnd() {
    // Does not consult leaving_, so the once-per-showing rule covers only calls that come through
    // Next.
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->NextLevel();
    } else {
        Engine::Log::Warning("WinMenu: no game manager; no next level is loaded");
    }
    // Hides without a game manager too, so the player is not left on this screen.
    Hide();
}

}  // namespace Menus
