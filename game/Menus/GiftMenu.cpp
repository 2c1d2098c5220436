/*
 * Carries a gift offer from its choice to the way out. OnShowStart has ChooseGift pick the gift,
 * resets the buttons and starts the lose-it delay, or leaves it pending for OnEnable. OnBtnGetGift
 * filters the video's answer before OnRandomGiftRewarded grants the stored gift and swaps the
 * buttons for the continue button. _rvClicked and _continueClicked block both handlers, so a video
 * and an exit are not under way together. Losing the gift and continuing after a grant share
 * OnBtnContinue.
 */
#include "game/Menus/GiftMenu.h"

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/GiftStyleButton.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/RewardLedger.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/PivraManager/ILevel.h"

namespace Menus {

namespace {

constexpr float PunchSeconds = 0.5f;
constexpr float PunchVibrato = 4.0f;
constexpr float PunchElasticity = 0.5f;

MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
}

// Scale is put back to 1 before the punch, so that one started while the object is still stretched
// does not take the stretched size as its base.
void Punch(Engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    Engine::Transform& transform = object->GetTransform();
    transform.LocalScale(glm::vec3(1.0f));
    Engine::Tweens::DOPunchScale(transform, glm::vec3(0.1f), PunchSeconds, PunchVibrato,
                                 PunchElasticity)
        .SetGuard(*object);
}

// Null entries are skipped, and a missing or empty list counts as nothing left to buy.
bool AnySkinUnbought(const Game::SkinData* skins) {
    if (skins == nullptr) {
        return false;
    }
    for (const Game::SkinDataObject* skin : skins->allSkins()) {
        if (skin != nullptr && !ZandorTools::ItemMaster::IPurchasableMethods::IsPurchased(*skin)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool GiftMenu::HasGift() const {
    MenuList* screens = Screens();
    const BossReward* boss = screens != nullptr ? screens->BossReward() : nullptr;
    if (boss != nullptr && !boss->GetAvailablePurchasableStyle().empty()) {
        return true;
    }
    return AnySkinUnbought(skinData);
}

void GiftMenu::Awake() {
    if (Engine::Button* button = rvBtn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &GiftMenu::OnBtnGetGift);
    }
    if (Engine::Button* button = loseItBtn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &GiftMenu::OnBtnContinue);
    }
    if (Engine::Button* button = continueBtn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &GiftMenu::OnBtnContinue);
    }
    _unlockFX = Owner().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void GiftMenu::OnEnable() {
    // The callback captures a handle to the image and not the menu, so an availability change
    // needs nothing from the menu itself.
    const Engine::Ref<Engine::SceneObject> mark = unavailableImg;
    availability_.Follow([mark](bool available) {
        if (Engine::SceneObject* image = mark.Get(); image != nullptr) {
            image->SetActive(!available);
        }
    });
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(RewardedPlacement);
    // Picks up the delay that OnShowStart could not start while the object was inactive.
    if (loseItPending_) {
        StartLoseItDelay();
    }
}

void GiftMenu::OnDisable() {
    availability_.Unfollow();
}

// Starts each showing from a clean state: click flags, punched scales and the previous gift are
// cleared before a new one is picked. Styles come first, and a skin is looked for only when there
// is no style candidate. One of the two gift pointers therefore stays null, which OnShowStart uses
// to name the gift.
void GiftMenu::ChooseGift() {
    _rvClicked = false;
    _continueClicked = false;
    if (giftStyleBtn) {
        giftStyleBtn->Owner().GetTransform().LocalScale(glm::vec3(1.0f));
    }
    if (Engine::SceneObject* background = skinPreviewBgImg.Get(); background != nullptr) {
        background->GetTransform().LocalScale(glm::vec3(1.0f));
    }
    _currentFightingStyle = nullptr;
    _currentSkinDataObject = nullptr;
    const Game::GameManager* game = Game::GameManager::Instance();
    MenuList* screens = Screens();
    const BossReward* boss = screens != nullptr ? screens->BossReward() : nullptr;
    std::vector<const Game::FightingStyle*> candidates;
    if (boss != nullptr) {
        if (game != nullptr && game->PlayerLevel() == 1) {
            // The very first gift is always the first style on sale, bought or not.
            if (!boss->purchasableStyles.empty()) {
                candidates.push_back(boss->purchasableStyles.front());
            }
        } else {
            candidates = boss->GetAvailablePurchasableStyle();
        }
    }
    if (!candidates.empty()) {
        _giftType = GiftTypes::Style;
        MenuParts::SetActive(fightingStyleContainer, true);
        MenuParts::SetActive(skinContainer, false);
        // The index must stay below the size, so this relies on Range leaving out its upper bound:
        // with three candidates the arguments are 0 and 3 and the result has to be 0, 1 or 2.
        _currentFightingStyle = candidates[static_cast<size_t>(
            Engine::Random::Range(0, static_cast<int>(candidates.size())))];
        if (GiftStyleButton* picture = giftStyleBtn.Get();
            picture != nullptr && _currentFightingStyle != nullptr) {
            picture->Initialize(*_currentFightingStyle);
        }
        return;
    }
    _giftType = GiftTypes::Skin;
    MenuParts::SetActive(fightingStyleContainer, false);
    MenuParts::SetActive(skinContainer, true);
    // May be null when skinData is not set; the label is then emptied so that the last gift's name
    // does not remain.
    _currentSkinDataObject = skinData != nullptr ? skinData->GetUnpurchasedSkin() : nullptr;
    if (Engine::Text* label = skinNameText.Get(); label != nullptr) {
        label->SetText(_currentSkinDataObject != nullptr ? _currentSkinDataObject->Name()
                                                         : std::string());
    }
}

void GiftMenu::OnShowStart() {
    Menu::OnShowStart();
    // Raised on every show, which makes any video answer still due from an earlier showing stale.
    ++showing_;
    ChooseGift();
    MenuParts::SetActive(rvBtn, true);
    MenuParts::SetActive(loseItBtn, false);
    MenuParts::SetActive(continueBtn, false);
    MenuParts::SetActive(unlockedTxt, false);
    // An animated show runs this hook before it activates the screen's object, and an inactive
    // object runs no routine: the delay then starts when the object is activated.
    loseItPending_ = true;
    if (Owner().ActiveInHierarchy()) {
        StartLoseItDelay();
    }
    KeysPanelController::Hide(true);
    RewardLedger::Counts& ledger = RewardLedger::Get();
    ++ledger.giftsOffered;
    // Read after ChooseGift has run. With neither pointer set the name stays empty and the event
    // is just "Gift_Open:".
    std::string name;
    if (_currentSkinDataObject != nullptr) {
        name = _currentSkinDataObject->Name();
    } else if (_currentFightingStyle != nullptr) {
        name = _currentFightingStyle->Name();
    }
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->Level().CustomEvent("Gift_Open:" + name);
    }
}

// Stopping the running routines first leaves a single delay, so one left from an earlier showing
// cannot reveal the button early. Clearing the pending flag keeps a later OnEnable from starting
// the delay again.
void GiftMenu::StartLoseItDelay() {
    loseItPending_ = false;
    StopAllRoutines();
    StartRoutine(ShowLoseItBtnAfterDelay());
}

Engine::Routine GiftMenu::ShowLoseItBtnAfterDelay() {
    co_await Engine::WaitForSeconds{LoseItDelaySeconds};
    if (!_rvClicked) {
        MenuParts::SetActive(loseItBtn, true);
    }
}

void GiftMenu::OnBtnGetGift() {
    if (_continueClicked || _rvClicked) {
        return;
    }
    _rvClicked = true;
    const Engine::Ref<GiftMenu> self(this);
    // Copied into the callback to tie the answer to this showing: a video begun in showing 3 that
    // answers during showing 4 compares 3 with 4 and is dropped.
    const std::uint64_t showing = showing_;
    ZandorTools::PivraManager::Ads::ShowRewardedVideo(
        RewardedPlacement, [self, showing](bool success) {
            GiftMenu* screen = self.Get();
            // The _rvClicked test also drops a second answer within the same showing, because
            // OnRandomGiftRewarded clears the flag on the first.
            if (screen == nullptr || screen->showing_ != showing || !screen->_rvClicked) {
                Engine::Log::Warning("GiftMenu: a gift video answered after its screen; ignored");
                return;
            }
            screen->OnRandomGiftRewarded(success);
        });
}

void GiftMenu::OnRandomGiftRewarded(bool success) {
    // Cleared before the success check, so after a failed video the player can ask for another one
    // or leave.
    _rvClicked = false;
    if (!success || _continueClicked) {
        return;
    }
    Game::GameManager* game = Game::GameManager::Instance();
    // A skin is bought and equipped through the item itself, while a style needs the GameManager
    // to record it, hence the extra null check in the next branch.
    if (_giftType == GiftTypes::Skin && _currentSkinDataObject != nullptr) {
        ZandorTools::ItemMaster::IPurchasableMethods::Purchase(*_currentSkinDataObject);
        ZandorTools::ItemMaster::IEquippableMethods::Equip(*_currentSkinDataObject);
        Punch(skinPreviewBgImg.Get());
    } else if (_giftType == GiftTypes::Style && _currentFightingStyle != nullptr &&
               game != nullptr) {
        // The style is first recorded as purchased and then added to the player's styles; these
        // are two separate calls on the GameManager.
        game->AddPurchasedStyle(_currentFightingStyle);
        game->AddStyle(_currentFightingStyle);
        Punch(giftStyleBtn ? &giftStyleBtn->Owner() : nullptr);
    } else {
        Engine::Log::Warning("GiftMenu: no gift to grant");
    }
    ++RewardLedger::Get().giftsTaken;
    if (Engine::ParticleSystem* fx = _unlockFX.Get(); fx != nullptr) {
        fx->Play(true);
    }
    MenuParts::SetActive(unlockedTxt, true);
    // A delay still running would otherwise show the lose-it button beside the continue button,
    // since _rvClicked is already false again. The pending flag is dropped for the same reason.
    StopAllRoutines();
    loseItPending_ = false;
    MenuParts::SetActive(rvBtn, false);
    MenuParts::SetActive(loseItBtn, false);
    MenuParts::SetActive(continueBtn, true);
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Win_Little);
}

void GiftMenu::OnBtnContinue() {
    // Ignored while a video is awaited, so the screen is not left before the answer. The second
    // test keeps a double click from opening the next screen twice.
    if (_rvClicked || _continueClicked) {
        return;
    }
    _continueClicked = true;
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    Hide();
    MenuList* screens = Screens();
    if (screens == nullptr) {
        return;
    }
    ChestRoomMenu* room = screens->ChestRoomMenu();
    // A true result means the chest room has taken over. If the room is missing or declines, the
    // victory screen follows, so only one of them is opened from here.
    if (room == nullptr || !room->OpenChestroomIfAvailable()) {
        if (WinMenu* win = screens->WinMenu(); win != nullptr) {
            win->Show();
        }
    }
}

}  // namespace Menus
