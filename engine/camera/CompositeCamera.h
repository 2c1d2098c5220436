#pragma once

#include <vector>

#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"

namespace Engine {

// Base of the virtual cameras that show their child cameras instead of a pose of their own
// (blend lists, clear shots, mixers, state-driven cameras). The children are the VirtualCamera
// components on this object's direct children; they are never picked by a blend controller
// themselves (IsManagedByParent) and keep their own pose updates. The composite's State() is the
// pose it composed at the last camera stage, and its own lens is not used: the children's are.
class CompositeCamera : public VirtualCamera {
public:
    bool ManagesChildren() const override { return true; }
    CameraState State() const override { return state_; }

    // The child shown now (the destination while blending between children), or null.
    VirtualCamera* LiveChild() const { return blender_.Live(); }
    // The running blend between two children, or null.
    const CameraBlend* ActiveChildBlend() const { return blender_.ActiveBlend(); }

protected:
    // Subclasses overriding it call this first.
    void OnEnable() override;

    // The live children in sibling order. The buffer is reused: valid until the next call.
    const std::vector<VirtualCamera*>& ChildCameras();
    // Shows `child` (blending with `blend` when it differs from the child shown) and makes the
    // result this camera's state. With no child the last state holds (this object's own
    // pose before any child was shown).
    void ShowChild(VirtualCamera* child, const CameraBlendDefinition& blend, float deltaTime);

    CameraState state_;

private:
    CameraBlender blender_;
    std::vector<VirtualCamera*> children_;
};

}  // namespace Engine
