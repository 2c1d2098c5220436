#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ZandorTools::Chronos {

// Demonstrates the time scale: applies `timeScale` through Chronos whenever it changes, and
// bounces `bouncyItem` above `offset` while spinning it, on game time, so slow motion shows.
class ChronosDemo : public Engine::Component {
public:
    float timeScale = 1.0f;
    Engine::Ref<Engine::SceneObject> bouncyItem;
    glm::vec3 offset{0.0f};

protected:
    void Update() override;

private:
    float previousTimeScale_ = -1.0f;
    float time_ = 0.0f;
};

// Plays the audio source on its object whenever a physics collision begins.
class ChronosDemoCollisionSound : public Engine::Component {
protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace ZandorTools::Chronos
