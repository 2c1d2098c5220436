#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

class SceneObject;

// Fades, disables and lets pointers through a whole subtree at once.
//
// The effective alpha of a graphic is the product of Alpha() of every enabled group on its
// object and above it, up to and including the first group with IgnoreParentGroups(). The same
// walk decides interaction (every group Interactable()) and hit testing (every group
// BlocksRaycasts()). Selectables below a non-interactable group ignore pointers but their
// graphics still stop the ray; graphics below a group that does not block raycasts let pointers
// through to whatever lies beneath. (Canvases apply the groups inside their own hierarchy: a
// group above a root canvas's object does not reach into it.)
class AlphaGroup final : public UIBehaviour {
public:
    AlphaGroup() = default;

    // In [0, 1] (values outside are clamped; NaN is refused). Default 1.
    float Alpha() const { return alpha_; }
    void Alpha(float value);
    // Default true.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value);
    // Default true.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void BlocksRaycasts(bool value);
    // Default false.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void IgnoreParentGroups(bool value);

    // The effective values for an object (1 / true where no group applies).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Changed(bool interaction);

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
