/*
 * Each frame passes an edited time scale on to Chronos, then places the bouncing item from
 * accumulated time. A second component plays a sound on collision.
 */
#include "zandortools/Chronos/ChronosDemo.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "zandortools/Chronos/Chronos.h"

namespace ZandorTools::Chronos {

void ChronosDemo::Update() {
    // The previous value starts at -1, so the default scale of 1 is applied on the first update.
    if (timeScale != previousTimeScale_) {
        Chronos::TimeScale(timeScale);
        previousTimeScale_ = timeScale;
    }
    time_ += Engine::Time::DeltaTime();
    if (Engine::SceneObject* item = bouncyItem.Get(); item != nullptr) {
        // The absolute value turns each negative half wave into another bounce: height is 2 at
        // time 0.5 and back to 0 at time 1.
        const float height = std::abs(2.0f * std::sin(glm::pi<float>() * time_));
        item->GetTransform().Position(offset + glm::vec3(0.0f, 1.0f, 0.0f) * height);
        item->GetTransform().Rotation(
            Engine::Rotation::FromEuler(glm::vec3(0.0f, 0.0f, 180.0f * time_)));
    }
}

void ChronosDemoCollisionSound::OnCollisionEnter(const Engine::Collision& collision) {
    (void)collision;
    if (auto* source = Owner().GetComponent<Engine::AudioSource>(); source != nullptr) {
        source->Play();
    }
}

}  // namespace ZandorTools::Chronos
