/*
 * Holds the coin balance and carries each change to the store, the listeners and the panels. The
 * static entry points reach the manager through Instance(). Earn and Spend update the balance
 * through CurrencyAmount and then call ShowChange, which saves first, notifies listeners second
 * and updates panels last. Collect and Claim spawn their effects and then go through Earn, so the
 * coins are already credited while their images are still flying. Flying coins aim at the icon of
 * the most recently registered panel that is active.
 */
#include "zandortools/Currency/CurrencyManager.h"

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Currency/CollectAnimation.h"
#include "zandortools/Currency/CurrencyAmount.h"
#include "zandortools/Currency/CurrencyPanel.h"

namespace ZandorTools::Currency {

namespace {

void WarnNoManager() {
    Engine::Log::Warning("[CurrencyManager] No currency manager in the scene");
}

}  // namespace

// The function-local static registers the reset once per process, however often this is called.
// The reset empties the recorded manager, so the next Instance() call searches again.
void CurrencyManager::HookReset() {
    static const bool hooked = [] {
        Engine::Application::RegisterStaticReset([] { _instance.Reset(); });
        return true;
    }();
    (void)hooked;
}

// Returns the recorded manager while it is alive and not about to be destroyed; otherwise searches
// the scene and records the result. A manager can therefore be found before its own Awake has run,
// and a search that finds nothing is repeated on the next call.
CurrencyManager* CurrencyManager::Instance() {
    if (CurrencyManager* recorded = _instance.Get();
        recorded != nullptr && !recorded->IsPendingDestroy()) {
        return recorded;
    }
    if (Engine::Application::CurrentOrNull() == nullptr) {
        return nullptr;
    }
    HookReset();
    _instance = Engine::FindFirstObjectOfType<CurrencyManager>();
    return _instance.Get();
}

void CurrencyManager::Awake() {
    HookReset();
    // The manager that woke last replaces an earlier one as the recorded instance.
    _instance = this;
    if (saveCurrencyInPlayerPref) {
        const int stored = Engine::KeyValueStore::GetInt(PlayerPrefKey, 0);
        // A stored -250 warns here and is loaded as 250; a stored 2,000,000,000 is loaded as
        // 999,999,999. Only the balance in memory changes: the store keeps the old number until
        // the next Persist.
        if (stored < 0 || stored > CurrencyAmount::Max) {
            Engine::Log::Warning("[CurrencyManager] The stored balance " + std::to_string(stored) +
                                 " is out of range; repaired");
        }
        // A negative store is taken by magnitude, as every amount is.
        _value = CurrencyAmount::Saturate(CurrencyAmount::Magnitude(stored), "A stored balance");
    }
    _mainCamera = Engine::Camera::Main();
}

// Shows the loaded balance on the panels registered so far, on the first enable only; later
// enables leave the panels as they are.
void CurrencyManager::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        RefreshCurrencyPanels();
    }
}

// The lookup is repeated on each call until a camera is found, so callers must still handle null.
Engine::Camera* CurrencyManager::MainCamera() {
    // A manager built before the scene's camera takes it when it is first needed.
    if (!_mainCamera) {
        _mainCamera = Engine::Camera::Main();
    }
    return _mainCamera.Get();
}

// Gives 0 without a warning when there is no manager, so 0 does not prove that the balance is
// empty.
int CurrencyManager::Value() {
    const CurrencyManager* manager = Instance();
    return manager != nullptr ? manager->_value : 0;
}

void CurrencyManager::Persist() const {
    if (saveCurrencyInPlayerPref) {
        Engine::KeyValueStore::SetInt(PlayerPrefKey, _value);
    }
}

// Expects _value to be updated already. Saving comes before the listeners, so one that reads the
// store sees the new balance. The panels come last and read _value afresh, so a balance changed
// again by a listener is the one they show.
void CurrencyManager::ShowChange(bool earned, bool animated, float delay) {
    Persist();
    _onCurrencyUpdated.Invoke(earned);
    // Without animation the live panels, inactive ones included, take the new value at once and
    // the delay has no effect.
    if (!animated) {
        RefreshCurrencyPanels();
        return;
    }
    // Copied: a panel's listener may register another panel.
    const std::vector<Engine::Ref<CurrencyPanel>> panels = _currencyPanels;
    for (const Engine::Ref<CurrencyPanel>& entry : panels) {
        CurrencyPanel* panel = entry.Get();
        // Inactive panels catch up when they are enabled.
        if (panel != nullptr && panel->Owner().ActiveInHierarchy()) {
            panel->StartEarnSpendAnimation(_value, delay);
        }
    }
}

// Replaces the balance by the magnitude of the argument, so -40 sets 40. It saves and refreshes
// the panels directly rather than through ShowChange, so the update listeners are not called.
void CurrencyManager::InitValue(int value) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    manager->_value = CurrencyAmount::Saturate(CurrencyAmount::Magnitude(value), "A balance");
    manager->Persist();
    manager->RefreshCurrencyPanels();
}

// The sign of the argument is ignored: with a balance of 100, both 30 and -30 give 130.
void CurrencyManager::Earn(int value, bool animated, float delay) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    manager->_value =
        CurrencyAmount::Add(manager->_value, CurrencyAmount::Magnitude(value), "A balance");
    manager->ShowChange(true, animated, delay);
}

// Credits the coins first, then works out where world coins should fly; a missing camera affects
// only the target, not the balance. The manager is looked up after Earn because Earn runs
// listeners, which may change the scene.
void CurrencyManager::Earn(glm::vec3 position, int value, bool animated, float delay) {
    Earn(value, animated, delay);
    CurrencyManager* manager = Instance();
    if (!animated || manager == nullptr) {
        return;
    }
    const Engine::Camera* camera = manager->MainCamera();
    if (camera == nullptr) {
        Engine::Log::Warning("[CurrencyManager] No main camera; the coins' world target is kept");
        return;
    }
    // The distance from the camera to the coins' origin becomes the depth of the target.
    // CollectAnimationElement reads the stored point once, when each coin starts.
    const float distanceToCam = glm::distance(camera->GetTransform().Position(), position);
    manager->_currencyAnimationTargetPosition =
        GetCurrencyAnimationTargetPosition(*camera, distanceToCam);
}

// The magnitude is negated, so 30 and -30 both take 30 away. Spending 150 from a balance of 100
// leaves 0 without a warning, so callers that must refuse such a purchase have to compare with
// Value() first.
void CurrencyManager::Spend(int value, bool animated) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    manager->_value =
        CurrencyAmount::Add(manager->_value, -CurrencyAmount::Magnitude(value), "A balance");
    manager->ShowChange(false, animated, 0.0f);
}

void CurrencyManager::Collect(int value, glm::vec3 worldPosition) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    if (manager->collectFxPrefab != nullptr) {
        Engine::Instantiate(*manager->collectFxPrefab).GetTransform().Position(worldPosition);
    }
    if (manager->collectAnimationPrefab != nullptr) {
        Engine::SceneObject& spawned = Engine::Instantiate(*manager->collectAnimationPrefab);
        spawned.GetTransform().Position(worldPosition);
        CollectAnimation* emitter = spawned.GetComponent<CollectAnimation>();
        // Only interface coins need a start point here; world coins start at the emitter's own
        // position, set above.
        if (emitter != nullptr && emitter->uiAnimation) {
            const Engine::Camera* camera = manager->MainCamera();
            if (camera != nullptr) {
                const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
                // Must be set before the emitter's Start, which creates the coins and runs after
                // this frame. Screen coordinates serve as the anchored position.
                emitter->startAnchoredPosition = glm::vec2(screen.x, screen.y);
            } else {
                Engine::Log::Warning(
                    "[CurrencyManager] No main camera; the coins start at the "
                    "origin");
            }
        }
    }
    Earn(worldPosition, value, true, manager->collectAnimationDelay);
    // Listeners get the argument as passed, not the amount credited: with a balance of
    // 999,999,990, collecting 25 adds 9 but reports 25.
    manager->didCollectEvent.Invoke(value);
}

// The start point is already in screen coordinates, so no camera is needed. Earn is called without
// a position, which leaves the stored world target unchanged.
void CurrencyManager::Claim(int value, glm::vec2 screenPosition) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    if (manager->claimAnimationPrefab != nullptr) {
        Engine::SceneObject& spawned = Engine::Instantiate(*manager->claimAnimationPrefab);
        if (CollectAnimation* emitter = spawned.GetComponent<CollectAnimation>();
            emitter != nullptr) {
            emitter->startAnchoredPosition = screenPosition;
        }
    }
    Earn(value, true, manager->claimAnimationDelay);
    manager->didCollectEvent.Invoke(value);
}

// Acts on this object rather than on Instance(). The stored balance is overwritten only when
// saveCurrencyInPlayerPref is set, and the update listeners are not called.
void CurrencyManager::ResetPlayerPrefValue() {
    _value = 0;
    Persist();
    RefreshCurrencyPanels();
}

void CurrencyManager::AddOnCurrencyUpdatedListener(std::function<void(bool)> callback) {
    _onCurrencyUpdated.AddListener(std::move(callback));
}

// Reaches inactive panels as well; entries whose panel is gone are skipped.
void CurrencyManager::RefreshCurrencyPanels() {
    const std::vector<Engine::Ref<CurrencyPanel>> panels = _currencyPanels;
    for (const Engine::Ref<CurrencyPanel>& entry : panels) {
        if (CurrencyPanel* panel = entry.Get(); panel != nullptr) {
            panel->Value(_value);
        }
    }
}

glm::vec3 CurrencyManager::CurrencyAnimationTargetPosition() {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return glm::vec3(0.0f);
    }
    return manager->_currencyAnimationTargetPosition;
}

// Appends, so registration order decides which panel the coins aim at. The new panel is not given
// the balance here.
void CurrencyManager::AddCurrencyPanel(CurrencyPanel& panel) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    manager->_currencyPanels.emplace_back(panel);
}

// Searches from the newest registration backwards: with A, B and C added in that order and C
// inactive, the coins go to B.
CurrencyPanel* CurrencyManager::TargetPanel() const {
    for (auto it = _currencyPanels.rbegin(); it != _currencyPanels.rend(); ++it) {
        CurrencyPanel* panel = it->Get();
        if (panel != nullptr && panel->Owner().ActiveInHierarchy()) {
            return panel;
        }
    }
    return nullptr;
}

// Writes `position` on every path, (0, 0) on failure, because the callers below use it without
// checking the result.
bool CurrencyManager::TargetIconPosition(glm::vec2& position) const {
    const CurrencyPanel* panel = TargetPanel();
    const Engine::RectTransform* icon = panel != nullptr ? panel->ImageRectTransform() : nullptr;
    if (icon == nullptr) {
        Engine::Log::Warning("[CurrencyManager] No active currency panel with an icon to aim at");
        position = glm::vec2(0.0f);
        return false;
    }
    // The icon's world x and y are used as screen coordinates.
    const glm::vec3 world = icon->GetTransform().Position();
    position = glm::vec2(world.x, world.y);
    return true;
}

glm::vec2 CurrencyManager::GetCurrencyAnimationTargetUiPosition() {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return glm::vec2(0.0f);
    }
    glm::vec2 position;
    manager->TargetIconPosition(position);
    return position;
}

// A missing manager and a missing camera end in the same warning and the world origin.
glm::vec3 CurrencyManager::GetCurrencyAnimationTargetPosition(float distanceToCam) {
    CurrencyManager* manager = Instance();
    const Engine::Camera* camera = manager != nullptr ? manager->MainCamera() : nullptr;
    if (camera == nullptr) {
        Engine::Log::Warning("[CurrencyManager] No main camera to aim the coins from");
        return glm::vec3(0.0f);
    }
    return GetCurrencyAnimationTargetPosition(*camera, distanceToCam);
}

glm::vec3 CurrencyManager::GetCurrencyAnimationTargetPosition(const Engine::Camera& cam,
                                                              float distanceToCam) {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return glm::vec3(0.0f);
    }
    glm::vec2 icon;
    manager->TargetIconPosition(icon);
    // Projects the icon's screen point to the given depth, so a coin arriving there appears over
    // the icon in this camera's view.
    return cam.ScreenToWorldPoint(glm::vec3(icon.x, icon.y, distanceToCam));
}

// Returns null without a warning when there is no manager or no active panel, so callers can use
// it to test for a target.
Engine::RectTransform* CurrencyManager::GetCurrencyPanelImage() {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    const CurrencyPanel* panel = manager->TargetPanel();
    return panel != nullptr ? panel->ImageRectTransform() : nullptr;
}

}  // namespace ZandorTools::Currency
