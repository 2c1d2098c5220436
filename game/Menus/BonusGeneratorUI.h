#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Menus/BonusSlotData.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class SceneObject;
}
namespace Game {
class FightingStyle;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Menus {

class BonusSlot;

// The bonus-card roll: three slots spin their reels and land on styles or power-ups drawn from
// a pool; the player picks one card, wins it (saved by the game flow), and the card flies to
// endTargetForPickAnimation before the roll is left (onCollectAnimationEnd).
//
// The draw uses the engine's random source only, always in the same order (per slot: the reel
// offset, then the chosen entry), so a seed replays a roll. The generator and its slots are
// reused from roll to roll. Style pointers name assets of the running application's registry.
class BonusGeneratorUI : public Engine::Component {
public:
    static constexpr int SlotCount = 3;
    // Entries drawn onto each reel before its chosen card.
    static constexpr int ReelEntries = 20;
    // Seconds after the last slot's pop-in delay before cards can be picked.
    static constexpr float PickableAfterSeconds = 2.0f;
    // Seconds before the skip button shows (DisplayContinueButton).
    static constexpr float ContinueButtonDelaySeconds = 2.0f;
    // Flight of the won card: seconds, and its final scale.
    static constexpr float FlightSeconds = 0.5f;
    static constexpr float FlightEndScale = 0.15f;
    // Delay between slots of a reroll.
    static constexpr float RerollSlotDelay = 0.2f;

    // --- Set in the scene.
    // Not read by the roll. Default 3.
    int maxSelectionCount = 3;
    std::vector<const Game::FightingStyle*> powerUps;
    std::vector<const Game::FightingStyle*> fightingStyles;
    // The whole pool of a staged roll.
    std::vector<const Game::FightingStyle*> fakeRollItems;
    // Played when a roll starts. Null: silent.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    std::array<Engine::Ref<BonusSlot>, SlotCount> bonusSlots;
    // Seconds of a slot's pop-in. Default 0.2.
    float scaleAtStartDuration = 0.2f;
    // Where the won card flies.
    Engine::Ref<Engine::SceneObject> endTargetForPickAnimation;
    Engine::Ref<Engine::SceneObject> continueButton;
    Engine::Ref<Engine::SceneObject> rerollButton;
    // Mark over the reroll button while no rewarded video is ready.
    Engine::Ref<Engine::SceneObject> unavailableImg;

    // --- Run time.
    // The pool of the last draw; not read.
    std::vector<const Game::FightingStyle*> fakeRollArray;
    // Raised on the first pick of a roll, and never (kept for listeners).
    Engine::Event<> OnBonusSelection;
    Engine::Event<> OnSelectionEnd;
    // Raised once when the roll is left (after the won card's flight, or on skip), then
    // cleared: add the handler before each roll.
    Engine::Event<> onCollectAnimationEnd;
    // Reset at each roll; not read.
    bool rVChoice = false;

    int SelectionCount() const { return selectionCount_; }
    // True while cards must not be picked (spinning, or a reroll video on its way).
    bool Rerolling() const { return rerolling_; }

    // Starts a roll: slots pop in `delay` seconds apart and cards can be picked
    // delay × SlotCount + PickableAfterSeconds seconds later. `fake`: a staged roll from
    // fakeRollItems alone. Asked while the generator is not live (its screen is about to be
    // shown), the roll starts when the generator is enabled.
    void SetBonusForEachSlot(float delay = 0.0f, bool fake = false);
    // The draw. An empty pool gives records without a chosen style (logged).
    virtual std::array<BonusSlotData, SlotCount> ChooseBonusForEachSlots(bool fake = false);
    virtual void SetupBonusSlots(const std::array<BonusSlotData, SlotCount>& bonus,
                                 float delay = 0.0f);
    // A slot was picked (the slots' onClick). Only the first pick of a roll counts.
    virtual void SelectBonus(BonusSlot& slot);
    // The won card's flight; ends with QuitCasino.
    virtual Engine::Routine PlayMoveToTarget(Engine::Ref<BonusSlot> slot,
                                             Engine::Ref<Engine::SceneObject> target);
    // The flight's second half, for a copy already squeezed: moves and shrinks it to `target`,
    // then destroys it and leaves the roll.
    void MoveToTarget(Engine::SceneObject& copy, const Engine::SceneObject* target);
    Engine::Routine ShowReroll(float delay);
    Engine::Routine DisplayContinueButton();
    // The reroll button: a rewarded video, then Reroll.
    void RewardedReroll();
    // A completed video starts a fresh unstaged roll; otherwise the cards can be picked again.
    void Reroll(bool success);
    // Leaves the roll: raises onCollectAnimationEnd once and clears it.
    void QuitCasino();
    // The skip button.
    void OnBtnContinue();
    void BuildFakeArrays(const std::vector<const Game::FightingStyle*>& array);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Transform* FlightParent();

    int selectionCount_ = 0;
    bool rerolling_ = false;
    Engine::RoutineHandle showRerollRoutine_{};
    bool showRerollPending_ = false;
    struct PendingRoll {
        float delay = 0.0f;
        bool fake = false;
    };
    std::optional<PendingRoll> pendingRoll_;
    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
    std::array<Engine::Ref<BonusSlot>, SlotCount> subscribedSlots_;
};

}  // namespace Menus
