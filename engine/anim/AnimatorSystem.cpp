/*
 * Evaluates the registered animators in order, holding them by id rather than by pointer so that
 * callbacks may disable or destroy them mid-pass. While the pass runs, a removal only blanks its
 * slot and an addition goes past the range being walked. The blanks are squeezed out afterwards,
 * which keeps the order of the rest.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"

namespace Engine {

AnimatorSystem::AnimatorSystem() {
    animators_.reserve(32);
}

void AnimatorSystem::Animation() {
    running_ = true;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Fixed before the loop: with 3 entries, an animator registered by a callback lands at index 3
    // and waits for the next pass.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        // Resolved one by one: an event handler may disable or destroy any animator.
        auto* animator = static_cast<Animator*>(ObjectRegistry::Instance().Resolve(animators_[i]));
        if (animator == nullptr || !animator->IsActiveAndEnabled()) {
            continue;
        }
        animator->Evaluate(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled
                                                                                      : scaled);
    }
    running_ = false;
    if (hasHoles_) {
        std::erase_if(animators_, [](const ObjectId& id) { return id.IsNone(); });
        hasHoles_ = false;
    }
}

void AnimatorSystem::Register(Animator& animator) {
    const ObjectId id = animator.Id();
    if (std::find(animators_.begin(), animators_.end(), id) == animators_.end()) {
        animators_.push_back(id);
    }
}

void AnimatorSystem::Unregister(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator.Id());
    if (it == animators_.end()) {
        return;
    }
    // Erasing mid-pass would shift later ids down, making the loop skip one and run past the end.
    if (running_) {
        *it = ObjectId{};
        hasHoles_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimatorSystem::Count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                             [](const ObjectId& id) { return !id.IsNone(); }));
}

}  // namespace Engine
