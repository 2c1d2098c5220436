#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Template;
}  // namespace Engine

namespace ZandorTools::Currency {

// An emitter of a short burst of coins, spawned by a collect or a claim. When it first runs
// (Start, after the frame that created it) it creates `nbSteps` coins from `elementPrefab`, one
// every `stepDuration` seconds of real time (the game's time scale does not slow the emission),
// waits one more frame and ends. The emitter itself stays: its template is expected to carry an
// AutoDestroy.
class CollectAnimation : public Engine::Component {
public:
    // Seconds of real time between two coins, default 0.05.
    float stepDuration = 0.05f;
    // Number of coins, default 5.
    int nbSteps = 5;
    // The template of one coin; must outlive the emitter (templates live for the whole run).
    // None: the emitter creates nothing (warning).
    const Engine::Template* elementPrefab = nullptr;
    // Interface coins: each is put under CurrencyManager's `uiPanel` at `startAnchoredPosition`.
    // Otherwise each coin starts at the emitter's world position. Default false.
    bool uiAnimation = false;
    // Where interface coins start (anchored position under `uiPanel`), default (0, 0).
    glm::vec2 startAnchoredPosition{0.0f, 0.0f};

protected:
    void Start() override;

private:
    Engine::Routine Emit();
    void SpawnOne();
};

}  // namespace ZandorTools::Currency
