/*
 * Turns key presses into UI pointer events on the buttons that GameButtons finds. Enter is a
 * complete tap within one frame, while an attack key puts its pointer down in one frame and lifts
 * it in a later one, with attacks_ remembering the presses in between.
 */
#include "app/GameKeys.h"

#include "app/GameButtons.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Game/AttackButton.h"
#include "zandortools/Lumet/LumetGUI.h"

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

Engine::Key AttackKey(size_t slot) {
    // Relies on the digit keys having consecutive values from Alpha1 on: slot 0 is Alpha1 and slot
    // 2 is Alpha1 + 2.
    return static_cast<Engine::Key>(static_cast<int>(Engine::Key::Alpha1) + static_cast<int>(slot));
}

}  // namespace

void GameKeys::Input() {
    const bool typing = TypingInAField();
    if (Engine::Input::GetKeyDown(Engine::Key::Escape) && !typing) {
        Engine::Application::Current().Quit();
        return;
    }
    if (!typing && (Engine::Input::GetKeyDown(Engine::Key::BackQuote) ||
                    Engine::Input::GetKeyDown(Engine::Key::F1))) {
        if (ZandorTools::Lumet::LumetGUI* inspector = ZandorTools::Lumet::LumetGUI::Instance();
            inspector != nullptr) {
            inspector->Toggle();
        }
    }
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    if (Engine::Input::GetKeyDown(Engine::Key::Return) && !typing) {
        Engine::Button* overlay = GameButtons::OverlayButton();
        // During an ad's countdown both lookups give null, and Tap ignores that, so Enter does
        // nothing.
        GameButtons::Tap(overlay != nullptr ? overlay : GameButtons::ShownScreenKeyButton(),
                         EnterPointer);
    }
    for (size_t slot = 0; slot < attacks_.size(); ++slot) {
        HeldKey& key = attacks_[slot];
        // Slot 0 uses pointer 11 and slot 3 pointer 14, just below the bot's 15.
        const int pointer = FirstAttackPointer + static_cast<int>(slot);
        // Releases are handled before the typing test, so a text field gaining focus in mid-press
        // can't leave a pointer down.
        if (key.held) {
            if (!Engine::Input::GetKey(AttackKey(slot))) {
                key.held = false;
                events.PointerUp(pointer, key.at);
            }
            continue;
        }
        if (typing || !Engine::Input::GetKeyDown(AttackKey(slot))) {
            continue;
        }
        // Not only a ready button: a press on a cooling one is queued by the fight input.
        const Game::AttackButton* attack = GameButtons::AttackButtonAt(static_cast<int>(slot));
        const Engine::Button* button = attack != nullptr ? attack->button.Get() : nullptr;
        // Centre stores the press point in key.at, which the release reuses. Without a button
        // nothing is marked held, so no PointerUp is sent without its PointerDown.
        if (button == nullptr || !button->Owner().ActiveInHierarchy() ||
            !GameButtons::Centre(*button, key.at)) {
            continue;
        }
        key.held = true;
        events.PointerDown(pointer, key.at);
    }
}

}  // namespace App
