#pragma once

#include "zandortools/Lumet/Agent.h"

namespace ZandorTools::Lumet {

class NiceToggle;

// A bool as a two-position switch.
class ToggleAgent : public Agent {
public:
    Engine::Ref<Engine::Image> back;
    Engine::Ref<NiceToggle> niceToggle;

    // Shows the field's value at once (a toggle without a target keeps the state its creator
    // gave it); each press edits with the switch's new value.
    void Load() override;
};

}  // namespace ZandorTools::Lumet
