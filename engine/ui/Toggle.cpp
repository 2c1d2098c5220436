/*
 * Holds an on/off state and keeps the check graphic and the group in step with it. Clicks, IsOn
 * and SetIsOnWithoutNotify all end in Set, which first checks whether the group permits the
 * change, then stores it, updates the graphic, lets the group turn the others off and raises the
 * event last. The group writes the state of its other toggles directly, without Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

Graphic* Toggle::CheckGraphic() const {
    return check_.Get();
}

void Toggle::CheckGraphic(Graphic* value) {
    check_ = value;
    UpdateCheck();
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::Group(ToggleGroup* value) {
    if (ToggleGroup* old = group_.Get(); old != nullptr) {
        // Setting the same group again also passes here, which moves the toggle to the end of that
        // group's list.
        old->UnregisterToggle(*this);
    }
    group_ = value;
    if (value != nullptr) {
        value->RegisterToggle(*this);
        if (isOn_) {
            // A toggle that joins while on wins: the group's other toggles go off and raise their
            // events.
            value->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnUiEnable() {
    Selectable::OnUiEnable();
    UpdateCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get(); group != nullptr) {
        group->UnregisterToggle(*this);
    }
}

void Toggle::IsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) {
        return;
    }
    ToggleGroup* group = group_.Get();
    if (!value && group != nullptr && group->IsActiveAndEnabled() && !group->AllowSwitchOff() &&
        !group->AnyOtherToggleOn(*this)) {
        // The group needs one toggle on and this is the last.
        return;
    }
    isOn_ = value;
    UpdateCheck();
    if (value && group != nullptr && group->IsActiveAndEnabled()) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::UpdateCheck() {
    if (Graphic* check = check_.Get(); check != nullptr) {
        check->Enabled(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    IsOn(!isOn_);
}

}  // namespace Engine
