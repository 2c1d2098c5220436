/*
 * Finds the current manager and tells coins where to fly. Static calls go through Instance(),
 * which caches a manager in _instance and searches for one when the cached one is gone. Panels are
 * added to that manager's list, and TargetPanel picks the one whose icon is the target. The
 * interface position queries read that icon on every call.
 */
#include "zandortools/Currency/CurrencyManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Currency/CurrencyPanel.h"

namespace ZandorTools::Currency {

namespace {

void WarnNoManager() {
    Engine::Log::Warning("[CurrencyManager] No currency manager in the scene");
}

}  // namespace

// The function-local static registers the hook once per process, however often this is called. The
// hook empties _instance, so a manager recorded before a reset is not returned after it.
void CurrencyManager::HookReset() {
    static const bool hooked = [] {
        Engine::Application::RegisterStaticReset([] { _instance.Reset(); });
        return true;
    }();
    (void)hooked;
}

CurrencyManager* CurrencyManager::Instance() {
    // A manager marked for destruction can still be reachable through the reference, so it is
    // passed over and another is sought.
    if (CurrencyManager* recorded = _instance.Get();
        recorded != nullptr && !recorded->IsPendingDestroy()) {
        return recorded;
    }
    if (Engine::Application::CurrentOrNull() == nullptr) {
        return nullptr;
    }
    HookReset();
    // A failed search leaves the reference empty, and the next call searches again.
    _instance = Engine::FindFirstObjectOfType<CurrencyManager>();
    return _instance.Get();
}

void CurrencyManager::Awake() {
    HookReset();
    // The latest manager to awake replaces the one recorded before.
    _instance = this;
}

glm::vec3 CurrencyManager::CurrencyAnimationTargetPosition() {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return glm::vec3(0.0f);
    }
    return manager->_currencyAnimationTargetPosition;
}

void CurrencyManager::AddCurrencyPanel(CurrencyPanel& panel) {
    CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return;
    }
    manager->_currencyPanels.emplace_back(panel);
}

CurrencyPanel* CurrencyManager::TargetPanel() const {
    // Walks back from the newest entry: with A, B and C added in that order and C hidden, B is
    // chosen. References to destroyed panels read as null and are skipped.
    for (auto it = _currencyPanels.rbegin(); it != _currencyPanels.rend(); ++it) {
        CurrencyPanel* panel = it->Get();
        if (panel != nullptr && panel->Owner().ActiveInHierarchy()) {
            return panel;
        }
    }
    return nullptr;
}

bool CurrencyManager::TargetIconPosition(glm::vec2& position) const {
    const CurrencyPanel* panel = TargetPanel();
    const Engine::RectTransform* icon = panel != nullptr ? panel->ImageRectTransform() : nullptr;
    if (icon == nullptr) {
        Engine::Log::Warning("[CurrencyManager] No active currency panel with an icon to aim at");
        // Set on failure too, since the callers below ignore the result and use the position as it
        // is.
        position = glm::vec2(0.0f);
        return false;
    }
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

glm::vec3 CurrencyManager::GetCurrencyAnimationTargetPosition(const Engine::Camera& cam,
                                                              float distanceToCam) {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        WarnNoManager();
        return glm::vec3(0.0f);
    }
    glm::vec2 icon;
    manager->TargetIconPosition(icon);
    // The icon's world x and y serve as screen coordinates, so the icon's canvas must use the same
    // units as the screen; `distanceToCam` gives the depth.
    return cam.ScreenToWorldPoint(glm::vec3(icon.x, icon.y, distanceToCam));
}

Engine::RectTransform* CurrencyManager::GetCurrencyPanelImage() {
    const CurrencyManager* manager = Instance();
    if (manager == nullptr) {
        // Unlike the position queries, this signals a missing manager by null alone, without a
        // warning.
        return nullptr;
    }
    const CurrencyPanel* panel = manager->TargetPanel();
    return panel != nullptr ? panel->ImageRectTransform() : nullptr;
}

}  // namespace ZandorTools::Currency
