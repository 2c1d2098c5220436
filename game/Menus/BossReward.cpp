/*
 * Runs the reward screen shown after a boss: it fills the slots with style offers or free coins,
 * offers coins for a rewarded video, and leads on to the next level. OnShowStart computes the
 * prices and the video payout from the balance at opening, and they stay fixed for that showing.
 * _rvClicked and _continueClicked shut each other out, so a video and the exit cannot run
 * together. showing_ numbers the openings, which lets a late video answer be told apart from one
 * that belongs to the current screen. Leaving goes through Close, an interstitial, OnInterEnd and
 * OnHideEnd.
 */
#include "game/Menus/BossReward.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/Menus/Freecoins.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/RewardLedger.h"
#include "game/Menus/UnlockStyleButton.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/PivraManager/ILevel.h"

namespace Menus {

namespace {

// The button on a part of the screen (its own object or beneath it).
Engine::Button* ButtonOf(const Engine::Ref<Engine::SceneObject>& part) {
    Engine::SceneObject* object = part.Get();
    if (object == nullptr) {
        return nullptr;
    }
    // A button on the object itself wins over one on a child.
    if (auto* button = object->GetComponent<Engine::Button>(); button != nullptr) {
        return button;
    }
    return object->GetComponentInChildren<Engine::Button>(true);
}

}  // namespace

// Pays one and a half times the balance, rounded to the nearest hundred, with exact halves going
// to the even hundred. A balance of 100 gives 150 and pays 200; 300 gives 450 and pays 400; 150
// gives 225 and pays 200. A negative balance counts as zero, and small ones such as 33 pay
// nothing.
int BossReward::VideoPayout(int currency) {
    const long long base = std::max(0LL, static_cast<long long>(currency)) * 3 / 2;
    long long hundreds = base / 100;
    const long long rest = base % 100;
    if (rest > 50 || (rest == 50 && hundreds % 2 == 1)) {
        ++hundreds;
    }
    // The sum is done in long long because 1.5 times a large int does not fit in an int; a result
    // beyond the int range is capped.
    return static_cast<int>(std::min<long long>(hundreds * 100, std::numeric_limits<int>::max()));
}

// The first slot costs half the balance and each other slot four fifths, rounded down: 1001 gives
// 500 and 800. The same share serves as the coin amount when a slot holds free coins.
int BossReward::SlotShare(int slot, int currency) {
    const long long balance = std::max(0, currency);
    return static_cast<int>(slot == 0 ? balance / 2 : balance * 4 / 5);
}

std::vector<const Game::FightingStyle*> BossReward::GetAvailablePurchasableStyle() const {
    // Works on a copy, so purchasableStyles keeps its full list for the next showing. Without a
    // game manager nothing counts as bought and the whole list is offered.
    std::vector<const Game::FightingStyle*> available = purchasableStyles;
    const Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        return available;
    }
    for (const Game::FightingStyle* bought : game->PurchasedStyles()) {
        if (auto it = std::find(available.begin(), available.end(), bought);
            it != available.end()) {
            available.erase(it);
        }
    }
    return available;
}

void BossReward::Awake() {
    if (Engine::Button* button = ButtonOf(moneyRVBtn); button != nullptr) {
        button->OnClick().AddListener(this, &BossReward::OnBtnMoneyRV);
    }
    if (Engine::Button* button = ButtonOf(continueBtn); button != nullptr) {
        button->OnClick().AddListener(this, &BossReward::Close);
    }
}

void BossReward::OnEnable() {
    const Engine::Ref<Engine::SceneObject> mark = moneyRVBtnUnavailableImg;
    // Captures the mark instead of the screen, so the callback depends on nothing but the image it
    // switches.
    availability_.Follow([mark](bool available) {
        if (Engine::SceneObject* image = mark.Get(); image != nullptr) {
            image->SetActive(!available);
        }
    });
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(RewardedPlacement);
}

void BossReward::OnDisable() {
    availability_.Unfollow();
}

void BossReward::OnShowStart() {
    Menu::OnShowStart();
    // Makes answers to videos started in an earlier showing stale; see the check in OnBtnMoneyRV.
    ++showing_;
    Game::GameManager* game = Game::GameManager::Instance();
    std::vector<const Game::FightingStyle*> offers = GetAvailablePurchasableStyle();
    const int currency = game != nullptr ? game->PlayerCurrency() : 0;
    // Clears offers left from an earlier showing, in case the screen is shown again without having
    // passed through OnHideEnd.
    for (const Engine::Ref<Engine::SceneObject>& offer : offers_) {
        Engine::Destroy(offer);
    }
    offers_.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        Engine::SceneObject* slot = slots[i].Get();
        const int share = SlotShare(static_cast<int>(i), currency);
        if (slot == nullptr) {
            // An empty Ref is stored for a slot without an offer, so offers_ keeps one entry per
            // slot at the same index.
            offers_.emplace_back();
            continue;
        }
        // Styles come first and coins fill the slots left over. With one unsold style and three
        // slots, the first slot gets the style and the others get coins.
        if (offers.empty()) {
            if (FreecoinsPrefab == nullptr) {
                Engine::Log::Warning("BossReward: no free-coins template; slot left empty");
                offers_.emplace_back();
                continue;
            }
            Engine::SceneObject& made = FreecoinsPrefab->Instantiate(&slot->GetTransform());
            if (Freecoins* coins = made.GetComponent<Freecoins>(); coins != nullptr) {
                coins->amount = share;
            }
            offers_.emplace_back(made);
            continue;
        }
        const size_t pick =
            static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(offers.size())));
        const Game::FightingStyle* style = offers[pick];
        // Taken out once drawn, so the next slot picks from the remaining styles.
        offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(pick));
        if (unlockStyleButtonPrefab == nullptr) {
            Engine::Log::Warning("BossReward: no style offer template; slot left empty");
            offers_.emplace_back();
            continue;
        }
        Engine::SceneObject& made = unlockStyleButtonPrefab->Instantiate(&slot->GetTransform());
        if (UnlockStyleButton* button = made.GetComponent<UnlockStyleButton>(); button != nullptr) {
            button->Initialize(style, share, static_cast<int>(i));
        }
        offers_.emplace_back(made);
    }
    // Stored because the label and the later payment must agree: spending on an offer in between
    // does not change what the video pays.
    _moneyGainedFromRV = VideoPayout(currency);
    if (Engine::Text* label = moneyRVText.Get(); label != nullptr) {
        std::string text = std::to_string(_moneyGainedFromRV);
        text.insert(0, 1, '+');
        label->SetText(text);
    }
    MenuParts::SetActive(moneyRVBtn, true);
    // The exit starts hidden and appears when ShowContinueBtn is called.
    MenuParts::SetActive(continueBtn, false);
    MenuParts::SetActive(notEnoughMoney, false);
    // Cleared on each showing, since Close leaves _continueClicked set when the screen goes away.
    _continueClicked = false;
    _rvClicked = false;
    ++RewardLedger::Get().bossRewards;
    if (game != nullptr) {
        game->Level().CustomEvent("BossReward_Open");
    }
}

void BossReward::OnBtnMoneyRV() {
    if (_continueClicked || _rvClicked) {
        return;
    }
    // Set before the video is requested, so a second tap, Close, or an answer that comes at once
    // all see the request as running.
    _rvClicked = true;
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    const Engine::Ref<BossReward> self(this);
    const std::uint64_t showing = showing_;
    ZandorTools::PivraManager::Ads::ShowRewardedVideo(
        RewardedPlacement, [self, showing](bool success) {
            BossReward* screen = self.Get();
            // An answer pays if the screen still exists, is in the same showing and is still
            // waiting. The last test also drops a second answer to one request, as the first has
            // cleared _rvClicked.
            if (screen == nullptr || screen->showing_ != showing || !screen->_rvClicked) {
                Engine::Log::Warning(
                    "BossReward: a video answered after its screen had closed; nothing paid");
                return;
            }
            screen->OnMoneyRVComplete(success);
        });
}

void BossReward::OnMoneyRVComplete(bool success) {
    // Cleared on failure too, which lets the player try again or close the screen. After a success
    // the button is hidden, so the video is paid once per showing.
    _rvClicked = false;
    if (!success) {
        return;
    }
    MenuParts::SetActive(moneyRVBtn, false);
    RewardLedger::Get().bossVideoCoins += _moneyGainedFromRV;
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->AddCurrency(_moneyGainedFromRV);
    }
    MenuParts::Play(ZandorTools::AudioManager::SFX::Coins);
}

void BossReward::ShowContinueBtn() {
    MenuParts::SetActive(continueBtn, true);
}

void BossReward::ShowNoEnoughMoneyText() {
    Engine::SceneObject* text = notEnoughMoney.Get();
    if (text == nullptr) {
        return;
    }
    Engine::Transform& transform = text->GetTransform();
    // Completing the earlier sequence leaves the text at zero scale and can run its hiding
    // callback. The scale and SetActive(true) therefore have to come after this, or the restarted
    // message would stay invisible.
    if (Engine::Tweens::IsTweening(&transform)) {
        Engine::Tweens::Kill(&transform, true);
    }
    transform.LocalScale(glm::vec3(NoEnoughMoneyStartScale));
    text->SetActive(true);
    // The callback runs after both pops and the hold, so it checks through a Ref that the text
    // still exists.
    Engine::Ref<Engine::SceneObject> shown = *text;
    // One sequence on the transform, so that a restart completes and kills all of it.
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::DOScale(transform, 1.0f, NoEnoughMoneyPopSeconds)
                    .SetEase(Engine::Ease::OutBack))
        .AppendInterval(NoEnoughMoneyHold)
        .Append(Engine::Tweens::DOScale(transform, 0.0f, NoEnoughMoneyPopSeconds)
                    .SetEase(Engine::Ease::InBack))
        .AppendCallback([shown] {
            if (Engine::SceneObject* done = shown.Get(); done != nullptr) {
                done->SetActive(false);
            }
        })
        .SetGuard(*text);
}

void BossReward::Close() {
    // Refused while a video is pending, so its reward is not lost by leaving. Once accepted,
    // _continueClicked stays set and blocks further taps on both buttons.
    if (_rvClicked || _continueClicked) {
        return;
    }
    _continueClicked = true;
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    const Engine::Ref<BossReward> self(this);
    // The next level waits for the interstitial's callback; if the screen is gone by then, nothing
    // is loaded from here.
    ZandorTools::PivraManager::Ads::ShowInterstitial([self] {
        if (BossReward* screen = self.Get(); screen != nullptr) {
            screen->OnInterEnd();
        }
    });
}

void BossReward::OnInterEnd() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->NextLevel();
    } else {
        Engine::Log::Warning("BossReward: no game manager; no next level is loaded");
    }
    // Hides in both cases, so a missing game manager does not leave the player stuck on this
    // screen.
    Hide();
}

void BossReward::OnHideEnd() {
    Menu::OnHideEnd();
    // The offers are destroyed once hiding has ended, so they stay in place while the screen is
    // going away.
    for (const Engine::Ref<Engine::SceneObject>& offer : offers_) {
        Engine::Destroy(offer);
    }
    offers_.clear();
}

}  // namespace Menus
