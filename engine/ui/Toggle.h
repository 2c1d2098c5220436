#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it (within its group's rules) and raises OnValueChanged with
// the new state. The check graphic is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    // Default false.
    bool IsOn() const { return isOn_; }
    // Sets the state (refused when it would leave a group that forbids it without any toggle
    // on); raises OnValueChanged when it changes.
    void IsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    // The checkmark. Default none.
    Graphic* CheckGraphic() const;
    void CheckGraphic(Graphic* value);
    ToggleGroup* Group() const;
    void Group(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnUiEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateCheck();

    bool isOn_ = false;
    Event<bool> onValueChanged_;
    Ref<Graphic> check_;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine
