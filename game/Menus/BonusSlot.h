#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class Button;
class ParticleSystem;
class SceneObject;
}  // namespace Engine
namespace Game {
class FightingStyle;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Menus {

class BonusCard;
class BonusGeneratorUI;
class CasinoRoll;
struct BonusSlotData;

// One card of the bonus-card roll: its reel spins, stops on the slot's style, and the card
// (innerCard) shows; tapping it once the generator allows picks it. While rvPurchasePanel is
// shown, picking needs a completed rewarded video ("BonusUnlock").
//
// Live copies (the won card flying away) are rebuilt from the template the slot object was
// made from; see BonusGeneratorUI::PlayMoveToTarget.
class BonusSlot : public Engine::Component {
public:
    Engine::Ref<BonusCard> innerCard;
    // The slot's reel; may be empty (the card then shows at once).
    Engine::Ref<CasinoRoll> casinoRoll;
    // Played with its children when the reel stops; may be empty.
    Engine::Ref<Engine::ParticleSystem> endRollFx;
    // Shown when picking this card needs a rewarded video. Hidden at every roll.
    Engine::Ref<Engine::SceneObject> rvPurchasePanel;
    // The card's button; taps reach OnClickBonus while the slot is enabled.
    Engine::Ref<Engine::Button> button;
    // Played on a tap, and when the reel stops. Null: silent.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    ZandorTools::AudioManager::AudioData* endRollAudio = nullptr;
    // Raised with this slot when it is picked.
    Engine::Event<BonusSlot&> onClick;
    // Mark over rvPurchasePanel while no rewarded video is ready.
    Engine::Ref<Engine::SceneObject> unavailableImg;
    // The generator the slot belongs to; set by the generator when it is enabled.
    Engine::Ref<BonusGeneratorUI> parentBonusGeneratorUI;

    // The style the slot landed on (null before the first roll).
    const Game::FightingStyle* CurrentBonus() const { return currentBonus_; }

    virtual void AffectBonus(const BonusSlotData& data);
    // The card's button.
    virtual void OnClickBonus();
    // Kept for derived slots; does nothing.
    virtual void Lock(bool value);

    // The reel: the chosen style first, then `bonuses` in order.
    void PrepareCasinoRoll(const std::vector<const Game::FightingStyle*>& bonuses);
    // Spins the reel after `delay` seconds; the card shows and becomes pickable when it stops.
    void AnimateCasinoRollChoice(float delay = 0.0f);
    // The answer to the tap (or to its rewarded video): a success picks the card.
    void Pick(bool success);
    // Alpha 1 or 0 on this object's AlphaGroup; nothing without one.
    void Show(bool value);
    // Whether the card's button takes taps.
    void Enable(bool value);
    void ShowRvPurchasePanel(bool value);
    // Pulses the slot's scale like the style buttons do, forever (until the next roll).
    Engine::Routine Bump();

    // Number of end-of-roll steps run (for checks).
    int RollEndCount() const { return rollEndCount_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EndOfRoll();
    void ListenToReelEnd();
    void StopListeningToReelEnd();

    const Game::FightingStyle* currentBonus_ = nullptr;
    Engine::ListenerToken reelEndToken_;
    Engine::Ref<CasinoRoll> listenedReel_;
    Engine::Ref<Engine::Button> listenedButton_;
    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
    int rollEndCount_ = 0;
};

}  // namespace Menus
