#pragma once

#include "engine/math/Color.h"

namespace Content {

// The colours the menu screens share, so every screen speaks the same visual language.
class MenuPalette {
public:
    MenuPalette() = delete;

    static constexpr Engine::Color Text = Engine::Color::White();
    // Dark ink for labels on light buttons, and the outline behind light labels.
    static constexpr Engine::Color Ink{0.08f, 0.08f, 0.12f, 1.0f};
    static constexpr Engine::Color TextOutline{0.0f, 0.0f, 0.0f, 0.65f};
    // Dims the game behind pop-ups.
    static constexpr Engine::Color Backdrop{0.0f, 0.0f, 0.0f, 0.62f};
    static constexpr Engine::Color Panel{0.10f, 0.11f, 0.18f, 0.94f};
    static constexpr Engine::Color PanelLight{0.20f, 0.22f, 0.32f, 0.92f};
    static constexpr Engine::Color Pill{0.0f, 0.0f, 0.0f, 0.45f};
    static constexpr Engine::Color Gold{1.0f, 0.80f, 0.18f, 1.0f};
    static constexpr Engine::Color Orange{1.0f, 0.52f, 0.10f, 1.0f};
    static constexpr Engine::Color Go{0.27f, 0.78f, 0.33f, 1.0f};
    static constexpr Engine::Color Danger{0.88f, 0.20f, 0.20f, 1.0f};
    static constexpr Engine::Color Calm{0.22f, 0.50f, 0.95f, 1.0f};
    // Health bars.
    static constexpr Engine::Color PlayerHealth{0.30f, 0.86f, 0.32f, 1.0f};
    static constexpr Engine::Color OpponentHealth{0.92f, 0.22f, 0.18f, 1.0f};
    static constexpr Engine::Color HealthLost{0.25f, 0.04f, 0.04f, 0.85f};
    // The dark fill that covers a cooling attack button.
    static constexpr Engine::Color Cooldown{0.0f, 0.0f, 0.0f, 0.58f};
    // An attack button before its attack gives it a colour.
    static constexpr Engine::Color AttackNeutral{0.35f, 0.36f, 0.44f, 1.0f};
    static constexpr Engine::Color EmptySlot{1.0f, 1.0f, 1.0f, 0.10f};
    static constexpr Engine::Color EmptySlotFrame{1.0f, 1.0f, 1.0f, 0.22f};
    // Splash gradient, bottom and top.
    static constexpr Engine::Color SplashBase{0.09f, 0.06f, 0.22f, 1.0f};
    static constexpr Engine::Color SplashGlow{0.95f, 0.35f, 0.12f, 1.0f};
};

}  // namespace Content
