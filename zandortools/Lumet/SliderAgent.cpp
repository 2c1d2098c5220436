/*
 * Edits a number through a slider that runs from 0 to 1, mapped linearly onto range. Dragging
 * sends the mapped value to Edit, while Tick moves the bar to follow the value when the pointer is
 * not down.
 */
#include "zandortools/Lumet/SliderAgent.h"

#include <algorithm>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ZandorTools::Lumet {

namespace {

float AsFloat(const AgentValue& value, bool& ok) {
    ok = true;
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&value)) {
        return static_cast<float>(*i);
    }
    ok = false;
    return 0.0f;
}

}  // namespace

void SliderAgent::Load(float min, float max) {
    Agent::Load();
    range = glm::vec2(min, max);
    Engine::Slider* bar = slider.Get();
    if (bar != nullptr) {
        bar->MinValue(0.0f);
        bar->MaxValue(1.0f);
        bar->SetValueWithoutNotify(0.0f);
        bar->OnValueChanged().RemoveAllListeners();
        bar->OnValueChanged().AddListener([this](float t) {
            // With a range of 0 to 20, a bar at 0.25 edits the value to 5.
            Edit(range.x + (range.y - range.x) * t);
            ShowCurrent();
        });
    }
    if (Engine::Text* text = minText.Get(); text != nullptr) {
        text->SetText(FloatText(min));
    }
    if (Engine::Text* text = maxText.Get(); text != nullptr) {
        text->SetText(FloatText(max));
    }
}

void SliderAgent::ShowCurrent() {
    if (Engine::Text* text = currentText.Get(); text != nullptr) {
        text->SetText(ValueText(Value()));
    }
}

void SliderAgent::Tick() {
    Engine::Slider* bar = slider.Get();
    pointed = bar != nullptr && bar->IsPointerDown();
    // Skipped while the pointer is down, so the bar is not pulled away from the user's drag.
    if (Valid() && !pointed && bar != nullptr) {
        bool ok = false;
        const float current = AsFloat(Value(), ok);
        if (ok) {
            const float span = range.y - range.x;
            // An empty range would divide by zero, so the bar rests at 0. A value of 25 in 0 to 20
            // gives 1.25, clamped to a full bar, while the text still shows 25.
            const float t = span != 0.0f ? (current - range.x) / span : 0.0f;
            bar->SetValueWithoutNotify(std::clamp(t, 0.0f, 1.0f));
        }
        ShowCurrent();
    }
    Agent::Tick();
}

}  // namespace ZandorTools::Lumet
