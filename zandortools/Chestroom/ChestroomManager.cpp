/*
 * Counts keys, decides when a visit may start, draws currency amounts and picks what is offered
 * after each chest. Keys, prize settings and counters sit in one SharedState, while whether a
 * visit is open belongs to the instance. A visit starts in OpenChestroomIfAvailable, which
 * prepares the panel, fills the shared settings and then has the panel display them. Each touch
 * spends a key, each finished sequence chooses the next offer, and the panel's Hide leads back to
 * VisitEnded. Panel and manager call each other, so the order of steps inside these methods
 * matters.
 */
#include "zandortools/Chestroom/ChestroomManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "zandortools/Chestroom/ChestButton.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"

namespace ZandorTools::Chestroom {

namespace {

// What the class holds between calls. Forgotten with the Application: the next one reads the
// stored keys and visits again.
struct SharedState {
    int nbKeys = -1;  // -1: not read from storage yet
    const Engine::Template* topPrizePrefab = nullptr;
    float topPrizeScaleCoef = 1.0f;
    ZandorTools::Chestroom::Difficulty difficulty = ZandorTools::Chestroom::Difficulty::Normal;
    int currencyMinValue = 0;
    int currencyMaxValue = 0;
    int currencyStepValue = 0;
    int remainingOpenedChests = 0;
    int openingCount = 0;
};

// The static's initializer runs once, so the reset is registered a single time. The reset calls
// Shared() itself and therefore must not run while that initializer is still going. It assigns a
// fresh value to the same object, so references to the state stay valid.
SharedState& Shared() {
    static SharedState state = [] {
        Engine::Application::RegisterStaticReset([] { Shared() = SharedState{}; });
        return SharedState{};
    }();
    return state;
}

// The panel registers when it is first activated; before the first visit it may still sleep
// under the room's inactive root.
ChestroomPanelController* Panel(const ChestroomManager& manager) {
    ChestroomPanelController* panel = ChestroomPanelController::Instance();
    if (panel == nullptr && manager.chestroom) {
        panel = manager.chestroom->GetComponentInChildren<ChestroomPanelController>(true);
    }
    if (panel == nullptr) {
        Engine::Log::Warning("ChestroomManager: no chest room panel in the scene");
    }
    return panel;
}

}  // namespace

int ChestroomManager::NbKeys() {
    SharedState& state = Shared();
    if (state.nbKeys < 0) {
        const int stored = Engine::KeyValueStore::GetInt(NbKeysKey, 0);
        const ChestroomManager* manager = Instance();
        // Without a manager there is no cap, so the stored count caps itself and the clamp only
        // raises negatives to 0. With a cap of 3, a stored 5 is held as 3; storage keeps the 5
        // until the next write.
        const int cap = manager != nullptr ? manager->nbRequiredKeys : stored;
        state.nbKeys = std::clamp(stored, 0, std::max(cap, 0));
        if (state.nbKeys != stored) {
            Engine::Log::Warning("ChestroomManager: " + std::to_string(stored) +
                                 " stored keys is not a key count; taken as " +
                                 std::to_string(state.nbKeys));
        }
    }
    return state.nbKeys;
}

void ChestroomManager::NbKeys(int value) {
    // Takes the value as given, with no clamp and no event: limits and display updates are left to
    // the caller.
    Shared().nbKeys = value;
    Engine::KeyValueStore::SetInt(NbKeysKey, value);
}

const Engine::Template* ChestroomManager::TopPrizePrefab() {
    return Shared().topPrizePrefab;
}
float ChestroomManager::TopPrizeScaleCoef() {
    return Shared().topPrizeScaleCoef;
}
Difficulty ChestroomManager::Difficulty() {
    return Shared().difficulty;
}
int ChestroomManager::CurrencyMinValue() {
    return Shared().currencyMinValue;
}
int ChestroomManager::CurrencyMaxValue() {
    return Shared().currencyMaxValue;
}
int ChestroomManager::CurrencyStepValue() {
    return Shared().currencyStepValue;
}
int ChestroomManager::RemainingOpenedChests() {
    return Shared().remainingOpenedChests;
}
int ChestroomManager::OpeningCount() {
    return Shared().openingCount;
}

void ChestroomManager::PlayerObtainedKey() {
    // With 3 keys required, 2 becomes 3 and 3 stays 3. The event goes out in both cases.
    NbKeys(std::min(NbKeys() + 1, nbRequiredKeys));
    keysChangedEvent.Invoke(false);
}

void ChestroomManager::CancelAllKeys() {
    NbKeys(0);
    keysChangedEvent.Invoke(true);
}

void ChestroomManager::ResetOpeningCount() {
    Shared().openingCount = 0;
    Engine::KeyValueStore::SetInt(OpeningCountKey, 0);
}

bool ChestroomManager::OpenChestroomIfAvailable(ZandorTools::Chestroom::Difficulty difficulty,
                                                const Engine::Template* topPrizePrefab,
                                                int currencyMinValue, int currencyMaxValue,
                                                int currencyStepValue, float topPrizeScaleCoef) {
    // The count must match exactly, so holding more keys than required is refused too. Every
    // refusal comes before the first change to the visit's state, and open_ blocks a second start
    // during a visit.
    if (NbKeys() != nbRequiredKeys || open_) {
        return false;
    }
    if (nbChests <= 0 || nbRequiredKeys <= 0) {
        Engine::Log::Warning("ChestroomManager: a room of " + std::to_string(nbChests) +
                             " chests for " + std::to_string(nbRequiredKeys) +
                             " keys cannot open; the keys are kept");
        return false;
    }
    ChestroomPanelController* panel = Panel(*this);
    if (panel == nullptr) {
        return false;
    }
    // Neither case stops the visit, because DrawCurrencyAmount falls back to the minimum for both.
    // Equal bounds need no warning about the step, as there is only one amount to pay.
    if (currencyMinValue > currencyMaxValue) {
        Engine::Log::Warning(
            "ChestroomManager: currency range " + std::to_string(currencyMinValue) + " to " +
            std::to_string(currencyMaxValue) + " is upside down; every chest pays the minimum");
    } else if (currencyStepValue <= 0 && currencyMinValue != currencyMaxValue) {
        Engine::Log::Warning("ChestroomManager: currency step " +
                             std::to_string(currencyStepValue) + "; every chest pays the minimum");
    }
    if (Engine::SceneObject* room = chestroom.Get(); room != nullptr) {
        // A panel that slept under the room runs its Awake on activation, and that hides
        // mainPanel. Done after Display, it would hide the visit just shown.
        room->SetActive(true);
    }
    panel->Init();
    // Filled before Display, which reads the difficulty, the prize and its scale from here.
    SharedState& state = Shared();
    state.difficulty = difficulty;
    state.topPrizePrefab = topPrizePrefab;
    state.currencyMinValue = currencyMinValue;
    state.currencyMaxValue = currencyMaxValue;
    state.currencyStepValue = currencyStepValue;
    state.topPrizeScaleCoef = topPrizeScaleCoef;
    state.remainingOpenedChests = nbChests;
    // Set before the event, so listeners already see IsOpen() as true.
    open_ = true;
    panel->Display();
    chestroomDidOpenEvent.Invoke();
    // Stays at the largest int, since going past it would be undefined behaviour.
    state.openingCount = state.openingCount < std::numeric_limits<int>::max()
                             ? state.openingCount + 1
                             : state.openingCount;
    Engine::KeyValueStore::SetInt(OpeningCountKey, state.openingCount);
    return true;
}

int ChestroomManager::DrawCurrencyAmount() {
    const SharedState& state = Shared();
    const long long min = state.currencyMinValue;
    const long long max = state.currencyMaxValue;
    const long long step = state.currencyStepValue;
    // Computed in long long because max - min can exceed an int. With min 10, max 50 and step 15
    // there are 40 / 15 = 2 steps, so a chest pays 10, 25 or 40 and never the maximum itself.
    const long long steps = step > 0 && max > min ? (max - min) / step : 0;
    const long long draw =
        steps > 0 ? Engine::Random::Range(0, static_cast<int>(std::min<long long>(
                                                 steps + 1, std::numeric_limits<int>::max())))
                  : 0;
    const long long amount = min + draw * std::max(step, 0LL);
    return static_cast<int>(std::clamp<long long>(amount, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void ChestroomManager::PlayerJustDidTouchAChest() {
    SharedState& state = Shared();
    // The key and the chest are counted at the touch, not at the end of the sequence, so a second
    // chest touched meanwhile sees the reduced count. Both counts stop at 0.
    state.remainingOpenedChests = std::max(0, state.remainingOpenedChests - 1);
    NbKeys(std::max(0, NbKeys() - 1));
    if (ChestroomPanelController* panel = ChestroomPanelController::Instance(); panel != nullptr) {
        panel->RefreshKeys();
    }
    keysChangedEvent.Invoke(true);
}

void ChestroomManager::PlayerDidTouchAChest(ChestButton&) {
    ChestroomPanelController* panel = ChestroomPanelController::Instance();
    // While another chest still pays out, the last one to finish decides what comes next:
    // ending the visit now would destroy that chest before its coins are paid.
    if (!open_ || panel == nullptr || panel->AnyChestOpening()) {
        didOpenAChestEvent.Invoke();
        return;
    }
    const int closed = panel->GetNbAvailableChests();
    const auto noMoreChests = [this, panel] {
        panel->DisplayCloseButton();
        if (Engine::Animator* animator = chestroomPanelAnimator.Get(); animator != nullptr) {
            animator->SetTrigger(NoMoreChestTrigger);
        }
    };
    // With 9 chests and 3 keys, the third chest leaves 6 closed and no key, which leads to the
    // offer. While both keys and closed chests remain, neither branch runs and the player simply
    // goes on.
    if (closed >= 1 && NbKeys() <= 0) {
        if (panel->GetNbKeysForThisSession() >= 1) {
            if (noRewardedVideo) {
                noMoreChests();
            } else {
                panel->DisplayGetMoreKeysButton();
            }
        }
    } else if (closed == 0) {
        noMoreChests();
    }
    didOpenAChestEvent.Invoke();
}

void ChestroomManager::RewardedVideoHasBeenWatched() {
    // Keys written now would be stored and count towards the next visit.
    if (!open_) {
        Engine::Log::Warning("ChestroomManager: a more-keys video ended after the visit; no keys");
        return;
    }
    if (ChestroomPanelController* panel = Panel(*this); panel != nullptr) {
        panel->RewardedVideoHasBeenWatched();
    }
}

void ChestroomManager::RewardedVideoHasBeenCanceled() {
    if (!open_) {
        return;
    }
    if (ChestroomPanelController* panel = Panel(*this); panel != nullptr) {
        // Hide calls VisitEnded, which clears open_, so a repeated cancel stops at the check
        // above.
        panel->Hide();
    }
}

void ChestroomManager::VisitEnded(bool hadTopPrize) {
    if (!open_) {
        return;
    }
    // Cleared before the event, so a listener that ends the visit again returns at the check above
    // and the close is announced once. The room goes inactive only after the listeners have run.
    open_ = false;
    chestroomDidCloseEvent.Invoke(hadTopPrize);
    if (Engine::SceneObject* room = chestroom.Get(); room != nullptr) {
        room->SetActive(false);
    }
}

void ChestroomManager::Awake() {
    instance_ = this;
}

void ChestroomManager::OnEnable() {
    // Only the first enable does the setup; repeating it would hide the room in the middle of a
    // visit.
    if (started_) {
        return;
    }
    started_ = true;
    if (Engine::SceneObject* room = chestroom.Get(); room != nullptr) {
        room->SetActive(false);
    }
    Shared().openingCount = std::max(0, Engine::KeyValueStore::GetInt(OpeningCountKey, 0));
    keysChangedEvent.Invoke(true);
}

void ChestroomManager::OnDestroy() {
    // A later manager may have taken over the registration in its Awake, and destroying the older
    // one must not remove it.
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

}  // namespace ZandorTools::Chestroom
