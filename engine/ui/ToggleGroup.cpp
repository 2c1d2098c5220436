/*
 * Tracks toggles through weak handles and enforces how many of them are on. A toggle registers
 * itself when its group is set, asks AnyOtherToggleOn before it turns off, and calls
 * NotifyToggleOn after it has turned on so that the others are cleared. Registration order decides
 * which toggle counts as the first, and handles that resolve to null are skipped when states are
 * read or changed.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A second registration keeps the first entry and its place in the order.
    for (const Ref<Toggle>& t : toggles_) {
        if (t == &toggle) {
            return;
        }
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Handles that no longer resolve are dropped in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t == &toggle || !t; });
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle& except) const {
    for (const Ref<Toggle>& t : toggles_) {
        const Toggle* toggle = t.Get();
        if (toggle != nullptr && toggle != &except && toggle->IsOn()) {
            return true;
        }
    }
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (const Ref<Toggle>& t : toggles_) {
        Toggle* other = t.Get();
        if (other == nullptr || other == &toggle || !other->IsOn()) {
            continue;
        }
        other->isOn_ = false;
        other->UpdateCheck();
        if (sendCallback) {
            other->OnValueChanged().Invoke(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.Get(); toggle != nullptr && toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.Get(); toggle != nullptr && toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (const Ref<Toggle>& t : toggles_) {
        Toggle* toggle = t.Get();
        if (toggle == nullptr || !toggle->IsOn()) {
            continue;
        }
        // Written directly because Set would refuse to turn off the last toggle while
        // AllowSwitchOff is false.
        toggle->isOn_ = false;
        toggle->UpdateCheck();
        if (sendCallback) {
            toggle->OnValueChanged().Invoke(false);
        }
    }
}

void ToggleGroup::Start() {
    if (!allowSwitchOff_ && !AnyTogglesOn()) {
        for (const Ref<Toggle>& t : toggles_) {
            if (Toggle* toggle = t.Get(); toggle != nullptr) {
                // This goes through Set, so the check graphic follows and the toggle raises its
                // event.
                toggle->IsOn(true);
                break;
            }
        }
    }
}

}  // namespace Engine
