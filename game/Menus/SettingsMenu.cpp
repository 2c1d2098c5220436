/*
 * Wires the settings toggles to the game's mute and haptics switches, and a third button to
 * ShowGDPR. A click first flips the toggle's own picture and then runs the handler here, while the
 * two Update methods set the picture from a given state without any click.
 */
#include "game/Menus/SettingsMenu.h"

#include "engine/platform/HapticTypes.h"
#include "game/Game/GameManager.h"
#include "game/Menus/JuicyButton.h"
#include "game/Menus/JuicyToggle.h"
#include "game/Menus/MenuParts.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Menus {

void SettingsMenu::Start() {
    // Start, not the enable hook: the toggles beneath wake after this menu is first enabled,
    // and a toggle takes listeners only once it has found its button.
    if (listening_) {
        // A second set of listeners would switch the setting twice per click and so undo it.
        return;
    }
    listening_ = true;
    const Engine::Ref<SettingsMenu> self(this);
    if (JuicyToggle* toggle = muteToggle.Get(); toggle != nullptr) {
        toggle->AddListener([self] {
            if (self) {
                self->OnToggleMute();
            }
        });
    }
    if (JuicyToggle* toggle = hapticsToggle.Get(); toggle != nullptr) {
        toggle->AddListener([self] {
            if (self) {
                self->OnToggleHaptics();
            }
        });
    }
    if (JuicyButton* button = gdprBtn.Get(); button != nullptr) {
        button->AddListener([] {
            if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
                game->ShowGDPR();
            }
        });
    }
}

void SettingsMenu::OnToggleMute() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->ToggleMute();
    }
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Navigation);
}

void SettingsMenu::OnToggleHaptics() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->ToggleHaptics();
        // Asked for after the switch, so the new setting is already in place.
        game->Haptic(Engine::HapticTypes::LightImpact);
    }
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Navigation);
}

void SettingsMenu::UpdateMuteToggle(bool mute) {
    if (JuicyToggle* toggle = muteToggle.Get(); toggle != nullptr) {
        // The on picture stands for sound being on, hence the inversion: mute true shows
        // offSprite.
        toggle->Toggle(!mute);
    }
}

void SettingsMenu::UpdateHapticsToggle(bool haptics) {
    if (JuicyToggle* toggle = hapticsToggle.Get(); toggle != nullptr) {
        toggle->Toggle(haptics);
    }
}

}  // namespace Menus
