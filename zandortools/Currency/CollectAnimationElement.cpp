#include "zandortools/Currency/CollectAnimationElement.h"

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Currency {

void CollectAnimationElement::Start() {
    StartRoutine(Fly());
}

Engine::Routine CollectAnimationElement::Fly() {
    Engine::Transform& transform = GetTransform();
    const glm::vec3 start = transform.Position();
    const glm::vec3 end = CurrencyManager::CurrencyAnimationTargetPosition();
    float t = 0.0f;
    // Each frame's time is added after its wait: the first pass runs inside Start, which may
    // come during a physics step, whose delta is the physics step rather than a frame's.
    while (t <= duration) {
        transform.Position(start + (end - start) * Engine::MathUtil::Clamp01(t / duration));
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    // The last frame of the loop may stop short of the end; the coin lands on the target.
    transform.Position(end);
    Engine::Destroy(Owner());
}

}  // namespace ZandorTools::Currency
