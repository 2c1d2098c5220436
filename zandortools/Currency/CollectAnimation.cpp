/*
 * Start launches a routine that spawns coins one by one with a pause after each. SpawnOne chooses
 * the place on every call: the emitter's own position, or the currency manager's panel, looked up
 * anew for each coin.
 */
#include "zandortools/Currency/CollectAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Currency {

void CollectAnimation::Start() {
    if (elementPrefab == nullptr || elementPrefab->IsEmpty()) {
        Engine::Log::Warning("[CollectAnimation] " + Name() + " has no coin template");
        return;
    }
    StartRoutine(Emit());
}

Engine::Routine CollectAnimation::Emit() {
    // With the defaults, coins appear at about 0, 0.05, 0.1, 0.15 and 0.2 s. A count of 0 spawns
    // none.
    for (int step = 0; step < nbSteps; ++step) {
        SpawnOne();
        co_await Engine::WaitForSecondsRealtime{stepDuration};
    }
    co_await Engine::NextFrame{};
}

void CollectAnimation::SpawnOne() {
    if (!uiAnimation) {
        Engine::SceneObject& coin = Engine::Instantiate(*elementPrefab);
        coin.GetTransform().Position(GetTransform().Position());
        return;
    }
    const CurrencyManager* manager = CurrencyManager::Instance();
    // A missing manager and a missing panel end alike: no coin now, while later steps still try.
    Engine::RectTransform* panel = manager != nullptr ? manager->uiPanel.Get() : nullptr;
    if (panel == nullptr) {
        Engine::Log::Warning("[CollectAnimation] No currency interface panel to put coins under");
        return;
    }
    Engine::SceneObject& coin = Engine::Instantiate(*elementPrefab, &panel->GetTransform());
    if (auto* rect = coin.GetComponent<Engine::RectTransform>(); rect != nullptr) {
        rect->AnchoredPosition(startAnchoredPosition);
    }
}

}  // namespace ZandorTools::Currency
