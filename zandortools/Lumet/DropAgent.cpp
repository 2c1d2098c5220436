/*
 * Fills a drop-down from an enumeration's pairs of name and number, and edits with the number
 * picked. Names and `values` are filled in the same order, so a list index leads straight to its
 * number, and the numbers need not be consecutive.
 */
#include "zandortools/Lumet/DropAgent.h"

#include <string>

#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"

namespace ZandorTools::Lumet {

void DropAgent::Load() {
    Agent::Load();
    Engine::Dropdown* list = dropdown.Get();
    if (list == nullptr) {
        return;
    }
    list->ClearOptions();
    const AgentValue current = Value();
    const EnumValue* shown = std::get_if<EnumValue>(&current);
    if (Valid() && shown != nullptr) {
        type = shown->type;
    }
    values.clear();
    std::vector<std::string> names;
    if (type != nullptr) {
        for (const auto& [name, number] : type->values) {
            names.push_back(name);
            values.push_back(number);
        }
    }
    list->AddOptions(names);
    list->ItemHeight(OptionHeight);
    if (Engine::RectTransform* rect = content.Get(); rect != nullptr) {
        // Three options make the content 300 high; its width is kept.
        rect->SizeDelta(
            glm::vec2(rect->SizeDelta().x, OptionHeight * static_cast<float>(values.size())));
    }
    if (shown != nullptr && type != nullptr) {
        // A negative index is raised to 0, and setting it without notifying means that loading
        // edits nothing.
        list->SetValueWithoutNotify(std::max(0, type->IndexOf(shown->value)));
    }
    list->OnValueChanged().RemoveAllListeners();
    list->OnValueChanged().AddListener([this](int index) {
        if (index >= 0 && static_cast<size_t>(index) < values.size()) {
            Edit(EnumValue{type, values[static_cast<size_t>(index)]});
        }
    });
}

}  // namespace ZandorTools::Lumet
