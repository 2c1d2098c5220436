#include "engine/camera/CameraBlender.h"

#include "engine/camera/VirtualCamera.h"

namespace Engine {

bool CameraBlender::Show(VirtualCamera* next, const CameraBlendDefinition& blend, float deltaTime,
                         CameraState& out) {
    if (blend_) {
        blend_->Advance(deltaTime);
    }
    if (next != live_.Get()) {
        if (next == nullptr || !hasState_ || blend.IsCut()) {
            // Nothing to show holds the last pose; a later camera blends from it.
            blend_.reset();
        } else if (blend_ && !blend_->IsComplete()) {
            const CameraState current = blend_->Evaluate();
            blend_.emplace(Ref<VirtualCamera>(), current, Ref<VirtualCamera>(next), blend);
        } else {
            // live_ reads as empty once that camera is gone; state_ then stands in for it.
            blend_.emplace(live_, state_, Ref<VirtualCamera>(next), blend);
        }
        live_ = next;
    }

    if (blend_) {
        state_ = blend_->Evaluate();
        if (blend_->IsComplete()) {
            blend_.reset();
        }
    } else if (VirtualCamera* camera = live_.Get(); camera != nullptr) {
        state_ = camera->State();
    } else {
        return false;
    }
    hasState_ = true;
    out = state_;
    return true;
}

void CameraBlender::Reset() {
    live_.Reset();
    blend_.reset();
    hasState_ = false;
}

}  // namespace Engine
