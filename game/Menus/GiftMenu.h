#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class Button;
class ParticleSystem;
class SceneObject;
class Text;
}  // namespace Engine
namespace Game {
class FightingStyle;
class SkinData;
class SkinDataObject;
}  // namespace Game

namespace Menus {

class GiftStyleButton;

// The gift screen: a fighting style the player has not bought (or, when none is left, a skin)
// offered for a rewarded video. The player watches the video and gets it, or loses it (the
// lose-it button comes after 2 s); either way the screen leads to the chest room when the keys
// allow, otherwise to the victory screen. Shown only while HasGift() holds.
//
// The gift is chosen when the screen starts to show, before its opening event names it.
class GiftMenu : public ZandorTools::Menus::Menu {
public:
    enum class GiftTypes : int { Style = 0, Skin = 1 };

    static constexpr const char* RewardedPlacement = "RandomGift";
    static constexpr float LoseItDelaySeconds = 2.0f;

    // --- Set in the scene.
    Engine::Ref<Engine::SceneObject> fightingStyleContainer;
    Engine::Ref<Engine::SceneObject> skinContainer;
    Engine::Ref<GiftStyleButton> giftStyleBtn;
    // Behind the skin's picture; punched when the skin is granted.
    Engine::Ref<Engine::SceneObject> skinPreviewBgImg;
    // The gifted skin's name.
    Engine::Ref<Engine::Text> skinNameText;
    Engine::Ref<Engine::SceneObject> unlockedTxt;
    Engine::Ref<Engine::Button> rvBtn;
    Engine::Ref<Engine::Button> loseItBtn;
    Engine::Ref<Engine::Button> continueBtn;
    // Over rvBtn while no rewarded video is ready.
    Engine::Ref<Engine::SceneObject> unavailableImg;
    const Game::SkinData* skinData = nullptr;

    // A style is left to offer, or else a skin the player has not bought.
    bool HasGift() const;
    GiftTypes GiftType() const { return _giftType; }
    const Game::FightingStyle* CurrentFightingStyle() const { return _currentFightingStyle; }
    Game::SkinDataObject* CurrentSkin() const { return _currentSkinDataObject; }

    void OnBtnGetGift();
    void OnBtnContinue();
    void OnRandomGiftRewarded(bool success);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowStart() override;

private:
    void ChooseGift();
    void StartLoseItDelay();
    Engine::Routine ShowLoseItBtnAfterDelay();

    bool _rvClicked = false;
    bool _continueClicked = false;
    bool loseItPending_ = false;
    // Names a showing: a video's answer from an earlier showing is ignored.
    std::uint64_t showing_ = 0;
    const Game::FightingStyle* _currentFightingStyle = nullptr;
    Game::SkinDataObject* _currentSkinDataObject = nullptr;
    Engine::Ref<Engine::ParticleSystem> _unlockFX;
    GiftTypes _giftType = GiftTypes::Style;
    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
};

}  // namespace Menus
