#pragma once

#include "zandortools/Lumet/Agent.h"

namespace Engine {
class InputField;
}  // namespace Engine

namespace ZandorTools::Lumet {

// An int, float or string as a text field.
class InputFieldAgent : public Agent {
public:
    Engine::Ref<Engine::InputField> input;
    // The field has the focus: the agent leaves its text alone.
    bool selected = false;
    // The value whose kind decides how the text is read.
    AgentValue link;

    void Load() override;
    // Unless selected, the field shows the value's text; then the base Tick.
    void Tick() override;
    // The text read by the kind of `link` (an int, a float, or the text itself) and edited
    // with; text that does not read, or another kind, changes nothing.
    void InputEdit();
    // Puts `text` in the field without an edit (an argument's or a component's own value).
    void ShowText(const std::string& text);
    void Select() { selected = true; }
    void Deselect() { selected = false; }
};

}  // namespace ZandorTools::Lumet
