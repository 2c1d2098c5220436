#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Graphic;
class SceneObject;

// Base of the interactive widgets: interactable state and the colour tint of a target graphic
// through four states. The tint is written to the target's TintColor() at once (FadeDuration()
// is kept for the renderer's cross-fade but not animated here).
//
// IsInteractable() is false while Interactable() is off or any alpha group above forbids
// interaction; a non-interactable selectable ignores pointers (its graphic still stops them)
// and shows the disabled colour.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
        // Multiplies the state colours.
        float colorMultiplier = 1.0f;
        // Seconds.
        float fadeDuration = 0.1f;
    };

    // Default true.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value);
    bool IsInteractable() const;
    // Default ColorTint.
    Selectable::Transition TransitionMode() const { return transition_; }
    void TransitionMode(Selectable::Transition value);
    const ColorBlock& Colors() const { return colors_; }
    void Colors(const ColorBlock& value);
    // The graphic the tint goes to; default the first graphic on the same object.
    Graphic* TargetGraphic() const;
    void TargetGraphic(Graphic* value);

    SelectionState CurrentSelectionState() const { return state_; }
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Re-evaluates the state of every selectable at or below `root` (an alpha group changed).
    static void RefreshStatesBelow(const SceneObject& root);
    // Re-evaluates this one's state and tint.
    void RefreshState();

protected:
    Selectable() = default;

    void Awake() override;
    void OnUiEnable() override;
    void OnUiDisable() override;

    // Applies a state; the base tints the target graphic.
    virtual void DoStateTransition(SelectionState state);

private:
    bool interactable_ = true;
    Selectable::Transition transition_ = Selectable::Transition::ColorTint;
    ColorBlock colors_{};
    Ref<Graphic> targetGraphic_;
    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace Engine
