#pragma once

namespace Engine {
class AnimatorController;
class AssetRegistry;
class Transform;
}  // namespace Engine
namespace Engine {
class Button;
}
namespace ZandorTools::RewardMultiplier {
class RewardMultiplier;
}
namespace Menus {
class LooseMenu;
class WinMenu;
}  // namespace Menus

namespace Content {

class MenuTransitions;

// The two screens that close a fight, both pop-ups over a dimmed game (touches stop at the dim)
// that pop in and out. Everything fits a panel inside the 946 × 2048 reference canvas.
//
//   WinMenu    a panel with a gold trophy, the " 关卡 n 完成" label, the level bar of the world
//              (victory mode) and the reward panel: "+500" with its coin, the needle sweeping
//              over the multiplier zones ×2 ×3 ×5 ×3 ×2, the "CLAIM X…" video button
//              ("ClaimButton", with the amount it would pay and the mark shown while no video
//              is ready), the decline button ("NoThanksButton", also the screen's
//              `nextButton`), the continue button shown after a watched video
//              ("ContinueButton"), the coin burst that flies to the balance, the bonus effect;
//              and under the panel the area of the cross-promotion square ("CrossPromoSquare").
//              Tapping the needle's zones ("NeedleArea") asks for the video too.
//   LooseMenu  a panel with "失败" in red, a skull, the revive button ("ReviveButton", with the
//              mark laid over it while no video is ready, `unavailableImg`) and the "重试"
//              button ("RetryButton"; the screen itself hides it for its first 2 s).
class EndOfFightScreensBuilder {
public:
    static constexpr const char* NeedleControllerName = "RewardNeedleController";
    // The field the needle's clip drives: its position on the zones' 0-to-1 scale.
    static constexpr const char* NeedleField = "needle";

    EndOfFightScreensBuilder() = delete;

    // `assets` holds the needle's animation (found by name, created when missing); it must
    // outlive the screen. Null: the running application's registry.
    static Menus::WinMenu& BuildWinMenu(Engine::Transform& canvas,
                                        const MenuTransitions& transitions,
                                        Engine::AssetRegistry* assets = nullptr);
    static Menus::LooseMenu& BuildLooseMenu(Engine::Transform& canvas,
                                            const MenuTransitions& transitions);

    // The reward panel of the victory screen under `panel`, from `top` units under its top
    // edge down; `decline` receives its decline button. The offline earnings pay through one
    // too (`offline`).
    static ZandorTools::RewardMultiplier::RewardMultiplier& BuildRewardPanel(
        Engine::Transform& panel, Engine::AssetRegistry& assets, float top, bool offline,
        Engine::Button*& decline);

    // The needle's controller: state "loop" (one sweep, 1 s, from 0 to 1 on NeedleField, held
    // at its end) and the trigger "reset", which puts it back at the start.
    static const Engine::AnimatorController& NeedleController(Engine::AssetRegistry& registry);
};

}  // namespace Content
