#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class SceneObject;
}

namespace Menus {

// The boss reward screen. No flow of the game opens it; its offers come with the reward screens.
class BossReward : public ZandorTools::Menus::Menu {
public:
    // The not-enough-money text pops in to full size over this long, stays NoEnoughMoneyHold
    // seconds and shrinks away over this long again.
    static constexpr float NoEnoughMoneyPopSeconds = 0.25f;
    static constexpr float NoEnoughMoneyHold = 1.0f;
    static constexpr float NoEnoughMoneyStartScale = 0.25f;

    // Leaves the screen; shown once a style is bought or free coins are collected.
    Engine::Ref<Engine::SceneObject> continueBtn;
    // The not-enough-money text.
    Engine::Ref<Engine::SceneObject> notEnoughMoney;

    void ShowContinueBtn();
    // Pops the not-enough-money text in and out again; a second call restarts it.
    void ShowNoEnoughMoneyText();
};

}  // namespace Menus
