/*
 * Runs one chest of the room, from the touch to the payout. A touch decides at once between top
 * prize and currency, marks the chest open and starts a single routine that plays the lid, the
 * burst, the prize panel and then one of two endings. Both endings go through Finish, which
 * reports the chest to the room manager. The flags are set before the routine starts, because it
 * spans many frames in which further touches can arrive.
 */
#include "zandortools/Chestroom/ChestButton.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Chestroom {

namespace {

// An unset reference is skipped, so a chest can do without any of its optional images.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(active);
    }
}

void Play(ZandorTools::AudioManager::SFX sound) {
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(sound);
    }
}

// No handle to the spawned effect is kept, so nothing in the chest moves or removes it afterwards.
void Spawn(const Engine::Template* effect, glm::vec3 position) {
    if (effect != nullptr) {
        effect->Instantiate(nullptr).GetTransform().Position(position);
    }
}

}  // namespace

// A chest touched before its first Start keeps its state; resetting it here would hide the prize
// and let it be opened twice.
void ChestButton::Start() {
    if (!opening_ && !_open) {
        Init();
    }
}

void ChestButton::Init() {
    if (Engine::Animator* panel = prizePanelAnimator.Get(); panel != nullptr) {
        panel->Owner().SetActive(false);
    }
    SetActive(currencyImage, false);
    if (Engine::Text* text = currencyText.Get(); text != nullptr) {
        text->Owner().SetActive(false);
    }
    SetActive(bgCloseImage, true);
    SetActive(bgOpenImage, false);
    SetActive(box, true);
    _open = false;
    opening_ = false;
    gaveTopPrize_ = false;
}

void ChestButton::PlayerDidTouch() {
    ChestroomManager* manager = ChestroomManager::Instance();
    ChestroomPanelController* panel = ChestroomPanelController::Instance();
    // The keys are counted before the manager hears of this touch, so held still includes the key
    // for this chest. An already open chest returns here without notifying anyone.
    if (manager == nullptr || panel == nullptr || !manager->IsOpen()) {
        return;
    }
    const int held = ChestroomManager::NbKeys();
    if (held <= 0 || _open) {
        return;
    }
    bool topPrize = false;
    // The top prize is in play only while it has not popped, a prefab for it exists and the
    // session counter equals the best-loot session. Holding one key then makes it certain. If held
    // goes 3, 2, 1 over three touches, the chances of winning on each are 50%, 25% and 25%, so the
    // prize cannot be missed by using up the keys.
    if (!panel->TopPrizeDidPop() && ChestroomManager::TopPrizePrefab() != nullptr &&
        panel->SessionCpt() == panel->BestLootSession()) {
        topPrize = held == 1 || Engine::Random::Value() <= 0.5f;
    }
    _open = true;
    opening_ = true;
    if (topPrize) {
        // Claimed at once: a second chest touched in the same frame must not win it again.
        panel->TopPrizeDidPop(true);
        DidWinTopPrize();
    } else {
        DidWinCurrency();
    }
    // Sent at the touch itself; Finish sends the second notice, PlayerDidTouchAChest, once the
    // opening has played out.
    manager->PlayerJustDidTouchAChest();
}

void ChestButton::DidWinTopPrize() {
    StartRoutine(OpenChestCoroutine(false));
}

void ChestButton::DidWinCurrency() {
    StartRoutine(OpenChestCoroutine(true));
}

Engine::Routine ChestButton::OpenChestCoroutine(bool lootIsCurrency) {
    const ChestroomManager* manager = ChestroomManager::Instance();
    if (Engine::Animator* animator = chestAnimator.Get(); animator != nullptr) {
        animator->SetTrigger(OpenTrigger);
    }
    Play(ZandorTools::AudioManager::SFX::Chest_Open);
    gaveTopPrize_ = !lootIsCurrency;
    // The amount is drawn for a top prize too, but there its label stays hidden and nothing is
    // paid from it.
    amount_ = ChestroomManager::DrawCurrencyAmount();
    if (Engine::Text* text = currencyText.Get(); text != nullptr) {
        // Built in two steps: the one-expression form trips a false overlap warning of GCC 12.
        std::string label = std::to_string(amount_);
        label.insert(0, 1, '+');
        text->SetText(label);
    }
    co_await Engine::WaitForSeconds{LidSeconds};

    const glm::vec3 effectAt = vfxPositionTransform
                                   ? vfxPositionTransform->GetTransform().Position()
                                   : Owner().GetTransform().Position();
    Spawn(manager != nullptr ? manager->openChestVfxPrefab : nullptr, effectAt);
    co_await Engine::WaitForSeconds{BurstSeconds};

    if (Engine::Animator* panel = prizePanelAnimator.Get(); panel != nullptr) {
        panel->Owner().SetActive(true);
        // Scale zero is set in the same step as the activation, so the panel does not flash at
        // full size before its animation takes hold.
        panel->Owner().GetTransform().LocalScale(glm::vec3(0.0f));
        panel->SetTrigger(OpenTrigger);
    }
    co_await Engine::WaitForSeconds{PrizePanelSeconds};

    // Fetched after the waits rather than before them, since the panel may have changed or gone in
    // the meantime.
    ChestroomPanelController* panel = ChestroomPanelController::Instance();
    if (lootIsCurrency) {
        Play(ZandorTools::AudioManager::SFX::Coins);
        SetActive(currencyImage, true);
        if (Engine::Text* text = currencyText.Get(); text != nullptr) {
            text->Owner().SetActive(true);
        }
        SetActive(bgCloseImage, false);
        SetActive(bgOpenImage, true);
        const glm::vec3 pop = currencyImage ? currencyImage->GetTransform().Position()
                                            : Owner().GetTransform().Position();
        if (panel != nullptr) {
            // Must be stored before the first coin is created: AnimatedCurrency takes its starting
            // point from this slot, not from its own transform.
            panel->CurrentAnimatedCurrencyPopPosition(pop);
        }
        float elapsed = 0.0f;
        float sinceCoin = 0.0f;
        // The coins are decoration and carry no value; the whole amount is credited once, after
        // the loop. Without a panel or coin prefab the loop still lasts its full time, so the
        // payout comes at the same moment.
        while (elapsed < CoinRainSeconds) {
            co_await Engine::NextFrame{};
            elapsed += Engine::Time::DeltaTime();
            sinceCoin += Engine::Time::DeltaTime();
            panel = ChestroomPanelController::Instance();
            if (sinceCoin >= CoinIntervalSeconds && panel != nullptr &&
                panel->animatedCurrencyPrefab != nullptr) {
                // Resetting to zero drops the excess, so at most one coin appears per frame and
                // spacing rounds up to whole frames. Were the interval 0.1 s with 0.04 s frames, a
                // coin would come every 0.12 s.
                sinceCoin = 0.0f;
                Engine::Transform* parent = panel->Owner().GetTransform().Parent();
                Engine::SceneObject& coin = panel->animatedCurrencyPrefab->Instantiate(parent);
                coin.GetTransform().Position(pop);
                coin.GetTransform().LocalScale(glm::vec3(1.0f));
            }
        }
        // The toolkit's balance first (an animated earn from the world origin), then the room's
        // money event, on which the game balance is credited and mirrored back to it.
        if (Currency::CurrencyManager::Instance() != nullptr) {
            Currency::CurrencyManager::Earn(glm::vec3(0.0f), amount_, true, 0.0f);
        }
        if (ChestroomManager* room = ChestroomManager::Instance(); room != nullptr) {
            room->moneyChestOpened.Invoke(amount_);
        }
        Finish();
        co_return;
    }

    // From here on the loot is the top prize; the currency branch has already returned.
    Spawn(manager != nullptr ? manager->gotBestLootVfxPrefab : nullptr, effectAt);
    if (panel != nullptr) {
        if (Engine::SceneObject* jumping = panel->jumpingTopPrize.Get(); jumping != nullptr) {
            // Placed before it is enabled, so whatever starts on activation begins at this chest.
            jumping->GetTransform().Position(Owner().GetTransform().Position());
            jumping->SetActive(true);
        }
    }
    co_await Engine::WaitForSeconds{TopPrizeRevealSeconds};
    SetActive(box, false);
    SetActive(bgOpenImage, true);
    SetActive(currencyImage, false);
    if (Engine::Text* text = currencyText.Get(); text != nullptr) {
        text->Owner().SetActive(false);
    }
    if (panel = ChestroomPanelController::Instance(); panel != nullptr) {
        // The panel is updated before the event fires, so listeners run after GotTopPrize has done
        // its work.
        panel->GotTopPrize();
    }
    if (ChestroomManager* room = ChestroomManager::Instance(); room != nullptr) {
        room->gotTopPrizeEvent.Invoke();
    }
    Finish();
}

void ChestButton::Finish() {
    // The flags settle before the manager is called, so it receives a chest that is open and no
    // longer opening.
    _open = true;
    opening_ = false;
    if (ChestroomManager* room = ChestroomManager::Instance(); room != nullptr) {
        room->PlayerDidTouchAChest(*this);
    }
}

}  // namespace ZandorTools::Chestroom
