/*
 * Splits a vector into one number field per component and joins them again. Load fills the inputs
 * and subscribes Compile to their edits; Compile reads them back and passes the whole vector to
 * Edit. The type Load finds sets count, which decides whether Compile builds a vec2 or a vec3.
 */
#include "zandortools/Lumet/VectorAgent.h"

#include "engine/core/SceneObject.h"
#include "zandortools/Lumet/InputFieldAgent.h"

namespace ZandorTools::Lumet {

namespace {

// A missing input, or a value that is neither float nor int, reads as 0.
float InputValue(const InputFieldAgent* input) {
    if (input == nullptr) {
        return 0.0f;
    }
    const AgentValue v = input->Value();
    if (const float* f = std::get_if<float>(&v)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&v)) {
        return static_cast<float>(*i);
    }
    return 0.0f;
}

}  // namespace

void VectorAgent::Load() {
    // Every input is hidden first, so a vec2 leaves the third one hidden and a value of another
    // type shows none.
    for (const auto& input : inputs) {
        if (InputFieldAgent* agent = input.Get(); agent != nullptr) {
            agent->Owner().SetActive(false);
        }
    }
    x = y = z = 0.0f;
    Agent::Load();
    const AgentValue current = Value();
    std::array<float, 3> parts{};
    if (const glm::vec2* v2 = std::get_if<glm::vec2>(&current)) {
        count = 2;
        parts = {v2->x, v2->y, 0.0f};
    } else if (const glm::vec3* v3 = std::get_if<glm::vec3>(&current)) {
        count = 3;
        parts = {v3->x, v3->y, v3->z};
    } else {
        // x, y and z stay 0 here, and count keeps its earlier value.
        return;
    }
    static constexpr std::array<const char*, 3> Names = {"x", "y", "z"};
    for (int i = 0; i < count; ++i) {
        InputFieldAgent* agent = inputs[static_cast<size_t>(i)].Get();
        if (agent == nullptr) {
            continue;
        }
        agent->Owner().SetActive(true);
        agent->field = Names[static_cast<size_t>(i)];
        agent->value = parts[static_cast<size_t>(i)];
        agent->linked = true;
        agent->manager = manager;
        agent->onEdit.RemoveAllListeners();
        agent->onEdit.AddListener(this, &VectorAgent::Compile);
        agent->Load();
        agent->ShowText(FloatText(parts[static_cast<size_t>(i)]));
    }
    x = parts[0];
    y = parts[1];
    z = parts[2];
}

void VectorAgent::Compile() {
    x = InputValue(inputs[0].Get());
    y = InputValue(inputs[1].Get());
    const InputFieldAgent* third = inputs[2].Get();
    // For a vec2 the third input is hidden, so z keeps the 0 that Load stored.
    if (third != nullptr && third->Owner().ActiveSelf()) {
        z = InputValue(third);
    }
    if (count == 3) {
        Edit(glm::vec3(x, y, z));
    } else {
        Edit(glm::vec2(x, y));
    }
}

}  // namespace ZandorTools::Lumet
