/*
 * Turns key presses into UI pointer presses at the centres of the attack buttons. Each update
 * first handles Escape, then compares each key with its flag in held_, which remembers the presses
 * sent so far. A pointer goes down once per press and comes up when the key is no longer down.
 */
#include "app/AttackKeys.h"

#include <glm/glm.hpp>

#include "app/SandboxHud.h"
#include "app/SparringDirector.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"

namespace App {

namespace {

bool TypingInAField() {
    const Engine::UiEventSystem* events = Engine::UiEventSystem::Find();
    const Engine::SceneObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    if (selected == nullptr) {
        return false;
    }
    const auto* field = selected->GetComponent<Engine::InputField>();
    return field != nullptr && field->IsFocused();
}

}  // namespace

void AttackKeys::Update() {
    const bool typing = TypingInAField();
    if (Engine::Input::GetKeyDown(Engine::Key::Escape) && !typing) {
        Engine::Application::Current().Quit();
        return;
    }
    const SandboxHud* view = hud.Get();
    if (view == nullptr) {
        return;
    }
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    for (int i = 0; i < SandboxAttack::Count; ++i) {
        const auto slot = static_cast<size_t>(i);
        // Counts on the digit keys having consecutive values: i = 2 gives the key after Alpha2.
        const auto key = static_cast<Engine::Key>(static_cast<int>(Engine::Key::Alpha1) + i);
        glm::vec2 center;
        if (!view->ButtonCenter(i, center)) {
            continue;
        }
        // Typing blocks new presses only. A key already held when a field takes the focus still
        // gets its release below, and a digit typed into a field sends none, as its flag was never
        // set.
        if (Engine::Input::GetKeyDown(key) && !typing && !held_[slot]) {
            held_[slot] = true;
            if (SparringDirector* match = director.Get(); match != nullptr) {
                match->NoteHumanInput();
            }
            events.PointerDown(FirstPointer + i, center);
        } else if (held_[slot] && !Engine::Input::GetKey(key)) {
            held_[slot] = false;
            events.PointerUp(FirstPointer + i, center);
        }
    }
}

}  // namespace App
