#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class RectTransform;

// Base of the UI components. Enabling or disabling one changes what its canvas draws and hit
// tests, and the canvases keep the components they work with between frames, trusting each to
// report when it stops being live. So OnEnable and OnDisable are final here; subclasses hook
// OnUiEnable and OnUiDisable, which run right after the report.
class UIBehaviour : public Component {
public:
    // The rectangle on the same scene object, or nullptr. Looked up while missing, then kept as
    // a weak handle.
    RectTransform* GetRectTransform() const;

protected:
    UIBehaviour() = default;

    void OnEnable() final;
    void OnDisable() final;
    virtual void OnUiEnable() {}
    virtual void OnUiDisable() {}

    // The size of this object's rectangle changed (it was laid out again with a new width or
    // height). Called during layout, possibly from inside a rectangle query: mark work, do not
    // restructure the hierarchy here.
    virtual void OnRectTransformDimensionsChange() {}
    // The size of a child's rectangle changed (same rules).
    virtual void OnChildRectTransformDimensionsChange() {}

private:
    friend class RectTransform;
    mutable Ref<RectTransform> cachedRect_;
};

}  // namespace Engine
