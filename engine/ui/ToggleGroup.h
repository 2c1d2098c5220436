#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off. Without
// AllowSwitchOff() (the default) the last toggle that is on cannot be turned off by a click, and
// a group whose toggles are all off turns its first one on when it starts.
class ToggleGroup final : public UIBehaviour {
public:
    ToggleGroup() = default;

    // Default false.
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void AllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    // The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off (even without AllowSwitchOff).
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by Toggle.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Whether a toggle other than `except` is on.
    bool AnyOtherToggleOn(const Toggle& except) const;

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace Engine
