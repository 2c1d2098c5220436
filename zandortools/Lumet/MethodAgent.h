#pragma once

#include <string>
#include <vector>

#include "zandortools/Lumet/Agent.h"
#include "zandortools/Lumet/LumetCommand.h"

namespace ZandorTools::Lumet {

// A marked method: its name and description, one control per parameter, and an execute button
// that calls it on the component with the current arguments. Stays when its component is gone
// (pressing execute then does nothing).
class MethodAgent : public Agent {
public:
    Engine::Ref<Engine::Button> executeButton;
    // One value per parameter, in order.
    std::vector<AgentValue> parametorObjects;
    std::string description;
    const MemberTable::Method* method = nullptr;

    // Arguments start at their declared defaults (else false, 0, 0.0, "string", zero vectors,
    // an enumeration's first value); each parameter of a supported kind gets a control whose
    // edits store into its slot.
    void Load(const MemberTable::Method& info, Engine::Component& component, const Command& marker);
    // The rich-text label with the name and the description; the base Tick is not run, so the
    // agent stays when its component goes.
    void Tick() override;
    // Calls the method with parametorObjects.
    void Execute();

private:
    using Agent::Load;
};

}  // namespace ZandorTools::Lumet
