#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Animator;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine

namespace ZandorTools::Chestroom {

// One chest of the room. A touch with a key left opens it once: it decides between currency and
// the top prize (the top prize only in its batch, at the latest with that batch's last key, and
// once per visit), then runs its opening sequence, which ends with the manager's after-chest
// step. A chest touched during another chest's sequence runs its own.
class ChestButton : public Engine::Component {
public:
    static constexpr const char* OpenTrigger = "open";
    static constexpr const char* OpenRoutineName = "OpenChestCoroutine";
    // The sequence's steps, in seconds of game time.
    static constexpr float LidSeconds = 0.1f;
    static constexpr float BurstSeconds = 0.5f;
    static constexpr float PrizePanelSeconds = 0.3f;
    static constexpr float CoinRainSeconds = 0.8f;
    static constexpr float CoinIntervalSeconds = 0.07f;
    static constexpr float TopPrizeRevealSeconds = 0.2f;

    // --- Set in the scene (each optional).
    Engine::Ref<Engine::SceneObject> currencyImage;
    Engine::Ref<Engine::Text> currencyText;
    Engine::Ref<Engine::Animator> chestAnimator;
    Engine::Ref<Engine::Animator> prizePanelAnimator;
    Engine::Ref<Engine::SceneObject> vfxPositionTransform;
    Engine::Ref<Engine::SceneObject> bgCloseImage;
    Engine::Ref<Engine::SceneObject> bgOpenImage;
    Engine::Ref<Engine::SceneObject> box;

    bool Open() const { return _open; }
    // Touched, and its opening sequence has not ended yet.
    bool Opening() const { return opening_; }
    // The amount drawn for this chest's last opening (0 before one).
    int Amount() const { return amount_; }
    // Whether this chest's last opening gave the top prize.
    bool GaveTopPrize() const { return gaveTopPrize_; }

    // Closed again: prize hidden, closed look.
    void Init();
    // The chest's tap handler.
    void PlayerDidTouch();
    void DidWinTopPrize();
    void DidWinCurrency();

protected:
    void Start() override;

private:
    Engine::Routine OpenChestCoroutine(bool lootIsCurrency);
    void Finish();

    bool _open = false;
    bool opening_ = false;
    int amount_ = 0;
    bool gaveTopPrize_ = false;
};

}  // namespace ZandorTools::Chestroom
