/*
 * Ties a bool field to its switch: Load sets the switch, and presses go to Edit.
 */
#include "zandortools/Lumet/ToggleAgent.h"

#include "zandortools/Lumet/NiceToggle.h"

namespace ZandorTools::Lumet {

void ToggleAgent::Load() {
    Agent::Load();
    NiceToggle* toggle = niceToggle.Get();
    if (toggle == nullptr) {
        return;
    }
    if (Valid()) {
        const AgentValue current = Value();
        if (const bool* on = std::get_if<bool>(&current)) {
            toggle->Initialize(*on);
        }
    }
    // Cleared first, so that loading again does not make one press edit twice.
    toggle->pressed.RemoveAllListeners();
    toggle->pressed.AddListener([this](bool on) { Edit(on); });
}

}  // namespace ZandorTools::Lumet
