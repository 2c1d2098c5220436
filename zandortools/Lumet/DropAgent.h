#pragma once

#include <vector>

#include "zandortools/Lumet/Agent.h"

namespace Engine {
class Dropdown;
}  // namespace Engine

namespace ZandorTools::Lumet {

// An enumeration value as a drop-down list of the enumeration's names.
class DropAgent : public Agent {
public:
    Engine::Ref<Engine::Dropdown> dropdown;
    // The option list's rectangle, sized to its options.
    Engine::Ref<Engine::RectTransform> content;
    const EnumType* type = nullptr;
    std::vector<int> values;

    // Height of one option in the list.
    static constexpr float OptionHeight = 100.0f;

    // Rebuilds the options from the field's enumeration (or the `type` its creator set);
    // choosing one edits with the value at that index.
    void Load() override;
};

}  // namespace ZandorTools::Lumet
