/*
 * Scales its object along half a sine in unscaled time, from Play until the duration has passed.
 */
#include "zandortools/Lumet/SizeAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ZandorTools::Lumet {

void SizeAnimation::Play(bool restart) {
    if (playing_ && !restart) {
        return;
    }
    playing_ = true;
    elapsed_ = 0.0f;
}

void SizeAnimation::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += Engine::Time::UnscaledDeltaTime();
    // With the defaults the scale peaks at 1.08 after 0.125 s.
    const float t = duration > 0.0f ? elapsed_ / duration : 1.0f;
    if (t >= 1.0f) {
        playing_ = false;
        GetTransform().LocalScale(glm::vec3(1.0f));
        return;
    }
    // Up and back down along half a sine.
    const float scale = 1.0f + amount * std::sin(t * 3.14159265f);
    GetTransform().LocalScale(glm::vec3(scale));
}

// Without this reset, an object disabled mid-pulse would keep its enlarged scale.
void SizeAnimation::OnDisable() {
    playing_ = false;
    GetTransform().LocalScale(glm::vec3(1.0f));
}

}  // namespace ZandorTools::Lumet
