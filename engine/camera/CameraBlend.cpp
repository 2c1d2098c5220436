/*
 * Mixes two camera states by a weight that depends on the time spent. Evaluate first refreshes
 * each end whose camera still exists, so both may move during the blend, while a vanished camera's
 * end keeps its last pose. Evaluate does not move the time; Advance or TimeInBlend must do that.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"

namespace Engine {

CameraBlend::CameraBlend(Ref<VirtualCamera> from, const CameraState& fromState,
                         Ref<VirtualCamera> to, const CameraBlendDefinition& definition)
    : from_(from), fromState_(fromState), to_(to), definition_(definition) {
    Duration(definition.duration);
    if (VirtualCamera* destination = to_.Get(); destination != nullptr) {
        toState_ = destination->State();
    } else {
        // With no destination both ends hold the same pose, so the blend stays still.
        toState_ = fromState_;
    }
}

void CameraBlend::Duration(float seconds) {
    duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void CameraBlend::TimeInBlend(float seconds) {
    timeInBlend_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : timeInBlend_;
}

float CameraBlend::Progress() const {
    // A zero duration counts as arrived and never reaches the division. Otherwise 0.5 s of 2 s
    // gives 0.25.
    if (!(duration_ > 0.0f)) {
        return 1.0f;
    }
    return std::clamp(timeInBlend_ / duration_, 0.0f, 1.0f);
}

float CameraBlend::BlendWeight() const {
    return definition_.Evaluate(Progress());
}

CameraState CameraBlend::Evaluate() {
    if (VirtualCamera* source = from_.Get(); source != nullptr) {
        fromState_ = source->State();
    }
    if (VirtualCamera* destination = to_.Get(); destination != nullptr) {
        toState_ = destination->State();
    }
    return CameraState::Lerp(fromState_, toState_, BlendWeight());
}

}  // namespace Engine
