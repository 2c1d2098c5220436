/*
 * Builds the panel for one marked method and calls that method with the arguments edited there.
 * Load fills parametorObjects with starting values, then asks the inspector for a control per
 * parameter; a control's onEdit copies its value into the slot of the same index. Execute passes
 * the slots to the method's invoker, and Tick keeps the label in step with the shared Settings.
 */
#include "zandortools/Lumet/MethodAgent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zandortools/Lumet/DropAgent.h"
#include "zandortools/Lumet/InputFieldAgent.h"
#include "zandortools/Lumet/LumetGUI.h"
#include "zandortools/Lumet/Settings.h"
#include "zandortools/Lumet/ToggleAgent.h"
#include "zandortools/Lumet/VectorAgent.h"

namespace ZandorTools::Lumet {

void MethodAgent::Load(const MemberTable::Method& info, Engine::Component& component,
                       const Command& marker) {
    parametorObjects.clear();
    target = Engine::Ref<Engine::Component>(&component);
    // Keeps the address of the table entry, not a copy, so the entry must outlive this agent's use
    // of it.
    method = &info;
    field = info.name;
    description = marker.description;
    // The slots are filled before any control is made, so they match the parameters one for one
    // even where no control is created.
    for (const auto& parameter : info.parameters) {
        parametorObjects.push_back(IsEmpty(parameter.defaultValue)
                                       ? DefaultOf(parameter.kind, parameter.enumType)
                                       : parameter.defaultValue);
    }
    LumetGUI* gui = Inspector();
    // Without an inspector the loop ends at once and the method can still be executed with its
    // starting values.
    for (size_t i = 0; i < info.parameters.size() && gui != nullptr; ++i) {
        const MemberTable::Parameter& parameter = info.parameters[i];
        Agent* control = gui->CreateArgumentAgent(parameter, parametorObjects[i], GetTransform());
        // The slot keeps its starting value, and later controls still use their own parameter's
        // index.
        if (control == nullptr) {
            continue;
        }
        control->manager = manager;
        control->linked = true;
        control->field = parameter.name;
        // Captures the slot's index rather than its address, since refilling the vector could move
        // the elements; the size check covers a list that has since become shorter.
        control->onEdit.AddListener([this, slot = i, ref = Engine::Ref<Agent>(control)] {
            if (const Agent* edited = ref.Get();
                edited != nullptr && slot < parametorObjects.size()) {
                parametorObjects[slot] = edited->value;
            }
        });
        control->Load();
        if (auto* input = dynamic_cast<InputFieldAgent*>(control); input != nullptr) {
            input->ShowText(ValueText(parametorObjects[i]));
        }
        if (Engine::Text* label = control->noon.Get(); label != nullptr) {
            label->SetText(parameter.name);
        }
    }
    Agent::Load();
    // The method's own target stays for the call, but a method agent is never watched.
    if (Engine::Button* watch = watchButton.Get(); watch != nullptr) {
        watch->Owner().SetActive(false);
    }
    if (Engine::Button* execute = executeButton.Get(); execute != nullptr) {
        // Done after the controls are created, so the button comes last among its siblings.
        execute->GetTransform().SetAsLastSibling();
        // Clears earlier listeners so that loading again does not make one press call the method
        // twice.
        execute->OnClick().RemoveAllListeners();
        execute->OnClick().AddListener(this, &MethodAgent::Execute);
    }
}

void MethodAgent::Execute() {
    // The reference is resolved at each press, so a component that has gone ends the call here.
    Engine::Component* component = target.Get();
    if (component == nullptr || method == nullptr || !method->invoke) {
        return;
    }
    method->invoke(*component, parametorObjects);
}

void MethodAgent::Tick() {
    Engine::Text* label = noon.Get();
    const Settings* look = Look();
    if (label == nullptr || look == nullptr) {
        return;
    }
    // With the default Settings the name is sized 21 * 0.75 = 15.75 and the description 12 * 0.75
    // = 9. The text is rebuilt on each tick but set only when it differs.
    const std::string text = "<size=" + FloatText(look->H()) + ">" + field +
                             "</size>\n<size=" + FloatText(look->P()) + "><color=#808080>" +
                             description + "</size>";
    if (label->GetText() != text) {
        label->SetText(text);
    }
}

}  // namespace ZandorTools::Lumet
