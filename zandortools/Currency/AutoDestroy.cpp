/*
 * Adds up each frame's time in Update and destroys the owning scene object once the total reaches
 * `duration`.
 */
#include "zandortools/Currency/AutoDestroy.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace ZandorTools::Currency {

void AutoDestroy::Update() {
    _timeCpt += Engine::Time::DeltaTime();
    if (duration <= _timeCpt) {
        Engine::Destroy(Owner());
    }
}

}  // namespace ZandorTools::Currency
