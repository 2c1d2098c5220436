/*
 * Steps an int or float up and down by a fixed amount. Load wires both buttons to Move, which
 * edits through the base Agent; the onEdit event then redraws the number, and Tick redraws it
 * every frame while there is a target.
 */
#include "zandortools/Lumet/CounterAgent.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ZandorTools::Lumet {

void CounterAgent::Load(float stepSize) {
    Agent::Load();
    step = stepSize;
    if (Engine::Text* text = backwardText.Get(); text != nullptr) {
        std::string label = "-";
        label += FloatText(step);
        text->SetText(label);
    }
    if (Engine::Text* text = forwardText.Get(); text != nullptr) {
        std::string label = "+";
        label += FloatText(step);
        text->SetText(label);
    }
    // Clearing first keeps a second Load from stacking listeners, but it also drops those that
    // others added before Load.
    onEdit.RemoveAllListeners();
    onEdit.AddListener([this] { ShowCurrent(); });
    if (Engine::Button* button = backwardButton.Get(); button != nullptr) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(this, &CounterAgent::Backward);
    }
    if (Engine::Button* button = forwardButton.Get(); button != nullptr) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(this, &CounterAgent::Forward);
    }
}

void CounterAgent::Move(float direction) {
    const AgentValue current = Value();
    if (const int* i = std::get_if<int>(&current)) {
        // The direction is -1 or 1, so a step of 2.5 moves an int by 2.
        Edit(*i + static_cast<int>(direction) * RoundHalfToEven(step));
    } else if (const float* f = std::get_if<float>(&current)) {
        Edit(*f + direction * step);
    }
}

void CounterAgent::ShowCurrent() {
    if (Engine::Text* text = currentText.Get(); text != nullptr) {
        text->SetText(ValueText(Value()));
    }
}

void CounterAgent::Tick() {
    if (Valid()) {
        ShowCurrent();
    }
    Agent::Tick();
}

}  // namespace ZandorTools::Lumet
