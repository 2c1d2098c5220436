/*
 * Assembles the victory and defeat pop-ups that close a fight, and the animation that sweeps the
 * reward needle. Both screens are made the same way: frame and backdrop, a centred panel, widgets
 * at fixed offsets from the panel's edges, then references to those widgets stored in the screen
 * component before FinishScreen. The reward panel also hands its parts to
 * RewardedMoneyMultiplierUI and RewardMultiplier, and binds its buttons to the latter. Later
 * siblings draw over earlier ones, so the order of creation matters. The needle's clip and
 * controller are kept in the asset registry by name, so panels built with the same registry share
 * them.
 */
#include "content/scene/menus/EndOfFightScreensBuilder.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/scene/EffectPresets.h"
#include "content/scene/menus/LevelBarBuilder.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuTransitions.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Menus/LevelBar.h"
#include "game/Menus/LooseMenu.h"
#include "game/Menus/WinMenu.h"
#include "zandortools/Currency/CurrencyAnimator.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"
#include "zandortools/RewardMultiplier/RewardedMoneyMultiplierUI.h"

namespace Content {

namespace {

using ZandorTools::RewardMultiplier::RewardMultiplier;

// The defeat panel's rows are hard-coded offsets that must fit this height: title 50 to 220, skull
// 240 to 500, revive 540 to 720, and the retry button, measured from the bottom, 760 to 930.
constexpr glm::vec2 PanelSize{820.0f, 1000.0f};
// Raises the panel's centre above the middle of the screen. On a 2048-high area the victory panel
// then ends 1024 + 60 - 700 = 384 units above the foot, clear of the cross-promotion square, which
// reaches up to 40 + 200 = 240.
constexpr float PanelLift = 60.0f;
constexpr glm::vec2 ActionSize{500.0f, 170.0f};
constexpr float ActionBottom = 70.0f;
// Leaves 40 units free on each side of the panel: 820 - 80 = 740.
constexpr float LabelWidth = PanelSize.x - 80.0f;

// The victory panel is taller: it carries the reward panel.
constexpr glm::vec2 WinPanelSize{860.0f, 1400.0f};
constexpr float WinLabelWidth = WinPanelSize.x - 80.0f;
// The cross-promotion square sits under the panel, at the foot of the screen.
constexpr float CrossPromoSide = 200.0f;
constexpr float CrossPromoBottom = 40.0f;

// The zones of the needle's scale, left to right, and the colour of each multiplier.
struct Zone {
    // Kept as a float for the needle panel's ranges, but its label shows the whole part alone, so
    // a value of 2.5 would read "×2".
    float multiplier;
    // Both bounds are fractions of the scale's width, the same 0-to-1 unit as the needle's
    // position. A zone's `to` equals the next one's `from`, so the five cover the scale without a
    // hole.
    float from;
    float to;
    Engine::Color color;
};
// One table feeds both the coloured tiles and the ranges given to the needle panel, so what the
// player sees and what the panel reads cannot drift apart. Keep it covering 0 to 1 in order when
// changing it.
constexpr std::array<Zone, 5> Zones = {{
    {2.0f, 0.0f, 0.2f, MenuPalette::Calm},
    {3.0f, 0.2f, 0.4f, MenuPalette::Orange},
    {5.0f, 0.4f, 0.6f, MenuPalette::Gold},
    {3.0f, 0.6f, 0.8f, MenuPalette::Orange},
    {2.0f, 0.8f, 1.0f, MenuPalette::Calm},
}};
// Goes both to the reward flow and to the win screen's `levelReward`, so the two agree. The
// starting texts "+500" and "1000" (this sum at ×2) are separate literals and do not follow a
// change here.
constexpr int WinReward = 500;
constexpr int CoinsPerBurst = 12;

// Registry key of the clip, separate from the controller's own name: NeedleController looks each
// of them up before creating it.
constexpr const char* NeedleLoopClip = "RewardNeedleLoop";

// Anchor and pivot are both the middle of the parent, so the panel grows evenly around a centre
// raised by PanelLift, whatever its size.
Engine::Image& Panel(Engine::Transform& parent, glm::vec2 size) {
    Engine::Image& panel = MenuWidgets::CreateImage("Panel", parent, "panel", MenuPalette::Panel);
    MenuWidgets::Place(*panel.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, PanelLift},
                       size);
    return panel;
}

// A rectangle hanging `top` units under the top edge of `parent`, centred across it.
void PlaceFromTop(Engine::RectTransform& rect, float top, glm::vec2 size) {
    // The pivot is the rectangle's own top middle, so its height never shifts its top edge. The
    // sign is turned because y grows upwards: a `top` of 240 becomes -240.
    MenuWidgets::Place(rect, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, size);
}

// Gives the sprite a square box, and the preserved aspect keeps a picture that is not square from
// being stretched to fill it.
Engine::Image& Icon(const char* name, Engine::Transform& panel, const char* sprite,
                    Engine::Color color, float top, float size) {
    Engine::Image& icon = MenuWidgets::CreateImage(name, panel, sprite, color);
    PlaceFromTop(*icon.GetRectTransform(), top, {size, size});
    icon.PreserveAspect(true);
    return icon;
}

// Hangs from the panel's bottom edge, unlike the rows placed from the top, so a change of panel
// height moves it relative to them.
Engine::Button& ActionButton(const char* name, Engine::Transform& panel, Engine::Color color,
                             const char* text) {
    Engine::Button& button = MenuWidgets::CreateButton(name, panel, "panel", color);
    MenuWidgets::Place(*button.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, ActionBottom},
                       ActionSize);
    LabelStyle style;
    style.fontSize = 76.0f;
    style.bold = true;
    MenuWidgets::AddButtonLabel(button, ActionSize, text, style);
    return button;
}

// A label the game rewrites while it runs: it shrinks to fit whatever it is given.
Engine::Text& LiveLabel(const char* name, Engine::Transform& parent, const char* text,
                        float fontSize, Engine::Color color,
                        Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    LabelStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.color = color;
    style.alignment = alignment;
    style.shrinkToFit = true;
    // The floor follows the starting size: the 110 reward label may shrink to 44, the 70 claim
    // label to 28.
    style.smallestSize = fontSize * 0.4f;
    return MenuWidgets::CreateLabel(name, parent, text, style);
}

// A dim layer with a red cross over `button`, for an offer that cannot be taken now. It does
// not catch touches: the button underneath refuses them itself.
Engine::Image& UnavailableMark(Engine::Button& button, float crossSize) {
    // Made as a child of the button, so it moves and hides with it. Call this after the button's
    // icon and labels exist, or they would be drawn over the dim layer.
    Engine::Image& mark = MenuWidgets::CreateImage("UnavailableImg", button.GetTransform(), "panel",
                                                   {0.0f, 0.0f, 0.0f, 0.55f});
    MenuWidgets::Stretch(*mark.GetRectTransform());
    Engine::Image& cross =
        MenuWidgets::CreateImage("Cross", mark.GetTransform(), "icon_cross", MenuPalette::Danger);
    // The cross is pivoted at its centre, so half its size is added to a left margin of 24: for a
    // size of 110 the centre is at 79 and the cross spans 24 to 134, over the button's video icon.
    MenuWidgets::Place(*cross.GetRectTransform(), {0.0f, 0.5f}, {0.5f, 0.5f},
                       {crossSize * 0.5f + 24.0f, 0.0f}, {crossSize, crossSize});
    cross.PreserveAspect(true);
    // Starts hidden; the component that receives the returned object decides when to show it.
    mark.Owner().SetActive(false);
    return mark;
}

// The needle's scale: one coloured zone per multiplier with its "×n", and the needle, whose
// horizontal anchor the animator's curve moves from the left end (0) to the right end (1).
// The whole area is the needle panel's button.
Engine::Button& NeedleArea(Engine::Transform& parent, RewardedMoneyMultiplierUI& needlePanel,
                           Engine::AssetRegistry& assets, float top) {
    const glm::vec2 size{780.0f, 150.0f};
    Engine::Button& area =
        MenuWidgets::CreateButton("NeedleArea", parent, "panel", MenuPalette::Pill);
    PlaceFromTop(*area.GetRectTransform(), top, size);

    Engine::RectTransform& scale = MenuWidgets::CreateRect("Zones", area.GetTransform());
    // The inset leaves a rim of the pill visible and shrinks the 780 × 150 area to a scale of 752
    // × 122. Zones and needle are both children of this rect, so their fractions refer to the same
    // width.
    MenuWidgets::Stretch(scale, 14.0f);
    LabelStyle zoneStyle;
    zoneStyle.fontSize = 54.0f;
    zoneStyle.bold = true;
    zoneStyle.color = MenuPalette::Ink;
    zoneStyle.outline = false;
    const float zoneGap = 3.0f;
    for (const Zone& zone : Zones) {
        Engine::Image& tile =
            MenuWidgets::CreateImage("Zone", scale.GetTransform(), "panel_small", zone.color);
        Engine::RectTransform& rect = *tile.GetRectTransform();
        // Anchors carry the zone's fractions and the offsets cut 3 units off each side. A fifth of
        // 752 is 150.4, so a tile is 144.4 wide with a gap of 6 to its neighbour. The gap is for
        // the eye: the ranges below use the uncut bounds.
        rect.AnchorMin({zone.from, 0.0f});
        rect.AnchorMax({zone.to, 1.0f});
        rect.OffsetMin({zoneGap, 0.0f});
        rect.OffsetMax({-zoneGap, 0.0f});
        const std::string text = "×" + std::to_string(static_cast<int>(zone.multiplier));
        Engine::Text& label =
            MenuWidgets::CreateLabel("Label", tile.GetTransform(), text, zoneStyle);
        MenuWidgets::Stretch(*label.GetRectTransform(), 6.0f);
        // Appends without clearing, so this function is meant to run once for a given needle
        // panel; a second run would list every zone twice.
        needlePanel.ranges.push_back({zone.multiplier, {zone.from, zone.to}});
    }

    // Created after the zone tiles so that it draws above them.
    Engine::Image& needle =
        MenuWidgets::CreateImage("Needle", scale.GetTransform(), "panel_small", MenuPalette::Text);
    Engine::RectTransform& needleRect = *needle.GetRectTransform();
    // Both horizontal anchors sit on the same point, so the width comes from SizeDelta alone (16),
    // while vertically the bar spans the scale plus 36, 18 past each end: 122 + 36 = 158.
    needleRect.AnchorMin({0.0f, 0.0f});
    needleRect.AnchorMax({0.0f, 1.0f});
    needleRect.Pivot({0.5f, 0.5f});
    // A bar a little taller than the zones, so it reads as lying over them.
    needleRect.SizeDelta({16.0f, 36.0f});
    needleRect.AnchoredPosition({0.0f, 0.0f});
    // A round knob on top, so the needle reads as a pointer over the zones.
    Engine::Image& knob =
        MenuWidgets::CreateImage("Knob", needle.GetTransform(), "circle", MenuPalette::Text);
    MenuWidgets::Place(*knob.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {40.0f, 40.0f});

    Engine::Animator& animator = needle.Owner().AddComponent<Engine::Animator>();
    animator.Controller(&EndOfFightScreensBuilder::NeedleController(assets));
    // The curve callback holds a Ref and not a plain reference: it looks the rect up at each call
    // and does nothing when that gives null, so an animator callback cannot touch a needle that is
    // gone.
    const Engine::Ref<Engine::RectTransform> moved(&needleRect);
    animator.BindCurve(
        EndOfFightScreensBuilder::NeedleField,
        [moved](float value) {
            if (Engine::RectTransform* rect = moved.Get(); rect != nullptr) {
                // Moving both anchors together keeps the bar's width. A value of 0.5 puts it 376
                // units along the 752-wide scale, in the middle of the ×5 zone.
                rect->AnchorMin({value, 0.0f});
                rect->AnchorMax({value, 1.0f});
            }
        },
        &needleRect, 0.0f);
    needlePanel.anim = animator;
    needlePanel.minigameButton = area;
    return area;
}

// The video button: the video icon, "CLAIM X…" and what it would pay, with its coin.
Engine::Button& ClaimButton(Engine::Transform& parent, RewardedMoneyMultiplierUI& needlePanel,
                            float top) {
    const glm::vec2 size{640.0f, 210.0f};
    Engine::Button& button =
        MenuWidgets::CreateButton("ClaimButton", parent, "panel", MenuPalette::Go);
    PlaceFromTop(*button.GetRectTransform(), top, size);
    Engine::Image& video =
        MenuWidgets::CreateImage("Icon", button.GetTransform(), "icon_video", MenuPalette::Text);
    MenuWidgets::Place(*video.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f},
                       {120.0f, 120.0f});
    video.PreserveAspect(true);

    const float textLeft = 170.0f;
    // What remains right of the icon with a margin of 30: 640 - 170 - 30 = 440. The amount starts
    // 84 further right to clear its 70-wide coin and is 84 narrower, so both lines end at 610.
    const float textWidth = size.x - textLeft - 30.0f;
    Engine::Text& claim =
        LiveLabel("ClaimText", button.GetTransform(), "CLAIM X2", 70.0f, MenuPalette::Text);
    MenuWidgets::Place(*claim.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {textLeft, -22.0f},
                       {textWidth, 90.0f});
    Engine::Image& coin =
        MenuWidgets::CreateImage("Coin", button.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Place(*coin.GetRectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {textLeft, 26.0f},
                       {70.0f, 70.0f});
    coin.PreserveAspect(true);
    Engine::Text& amount = LiveLabel("AmountText", button.GetTransform(), "1000", 62.0f,
                                     MenuPalette::Text, Engine::TextAnchor::MiddleLeft);
    MenuWidgets::Place(*amount.GetRectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f},
                       {textLeft + 84.0f, 18.0f}, {textWidth - 84.0f, 86.0f});

    // Stores the object and not the Button component, which is why RewardPanel has to fetch the
    // component again to bind the click.
    needlePanel.rvButton = button.Owner();
    needlePanel.rvMultiplierRewardText = claim;
    needlePanel.rvMoneyRewardText = amount;
    // Must stay the last child added to this button, so that the dim layer covers the icon, the
    // coin and both texts.
    needlePanel.rvButtonUnavailableImg = UnavailableMark(button, 110.0f).Owner();
    return button;
}

// The reward panel of the victory screen, from `top` units under the panel's top edge down.
RewardMultiplier& RewardPanel(Engine::Transform& panel, Engine::AssetRegistry& assets, float top,
                              Engine::Button*& decline) {
    // Fills the whole panel, so offsets measured from its top edge are also offsets from the
    // panel's top edge. The multiplier part below is stretched for the same reason.
    Engine::RectTransform& root = MenuWidgets::CreateRect("RewardPanel", panel);
    MenuWidgets::Stretch(root);

    // "+500" with its coin, centred together.
    Engine::Image& coin =
        MenuWidgets::CreateImage("RewardCoin", root.GetTransform(), "icon_coin", MenuPalette::Gold);
    // The coin spans -225 to -115 from the middle, and the text box starts at -100 and is aligned
    // left. The number therefore begins 15 units after the coin however many digits it has.
    MenuWidgets::Place(*coin.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {-170.0f, -top - 8.0f},
                       {110.0f, 110.0f});
    coin.PreserveAspect(true);
    Engine::Text& reward = LiveLabel("RewardText", root.GetTransform(), "+500", 110.0f,
                                     MenuPalette::Gold, Engine::TextAnchor::MiddleLeft);
    MenuWidgets::Place(*reward.GetRectTransform(), {0.5f, 1.0f}, {0.0f, 1.0f}, {-100.0f, -top},
                       {360.0f, 130.0f});

    // The coins burst out of the reward and fly to the balance.
    Engine::RectTransform& burst = MenuWidgets::CreateRect("CoinBurst", root.GetTransform());
    PlaceFromTop(burst, top + 10.0f, {110.0f, 110.0f});
    CurrencyAnimator& coins = burst.Owner().AddComponent<CurrencyAnimator>();
    coins.currencyImgCount = CoinsPerBurst;
    coins.spawnPosRange = 160.0f;
    Engine::Image& sample =
        MenuWidgets::CreateImage("Coin", burst.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Stretch(*sample.GetRectTransform());
    sample.PreserveAspect(true);

    // Groups the needle, the claim button, the bonus text and the decline button under one object
    // that carries the needle component. The continue button is put under `root` instead, so it
    // does not depend on this group being active.
    Engine::RectTransform& needleRoot = MenuWidgets::CreateRect("Multiplier", root.GetTransform());
    MenuWidgets::Stretch(needleRoot);
    RewardedMoneyMultiplierUI& needle =
        needleRoot.Owner().AddComponent<RewardedMoneyMultiplierUI>();
    NeedleArea(needleRoot.GetTransform(), needle, assets, top + 170.0f);
    ClaimButton(needleRoot.GetTransform(), needle, top + 380.0f);
    Engine::Text& bonus =
        LiveLabel("BonusText", needleRoot.GetTransform(), "BONUS X2", 120.0f, MenuPalette::Gold);
    // Shares the claim button's place: the bonus takes `top` + 400 to + 570, the button + 380 to +
    // 590. It starts hidden, as the two are not meant to be read together.
    PlaceFromTop(*bonus.GetRectTransform(), top + 400.0f, {700.0f, 170.0f});
    bonus.Owner().SetActive(false);
    needle.finalBonus_txt = bonus;

    const glm::vec2 declineSize{460.0f, 130.0f};
    Engine::Button& noThanks = MenuWidgets::CreateButton(
        "NoThanksButton", needleRoot.GetTransform(), "panel", MenuPalette::PanelLight);
    PlaceFromTop(*noThanks.GetRectTransform(), top + 640.0f, declineSize);
    LabelStyle declineStyle;
    declineStyle.fontSize = 58.0f;
    declineStyle.bold = true;
    MenuWidgets::AddButtonLabel(noThanks, declineSize, "不用了", declineStyle);
    needle.nothanksButton = noThanks.Owner();

    const glm::vec2 continueSize{520.0f, 170.0f};
    Engine::Button& next =
        MenuWidgets::CreateButton("ContinueButton", root.GetTransform(), "panel", MenuPalette::Go);
    // Overlaps the decline button (`top` + 620 to + 790 against + 640 to + 770), hence its hidden
    // start. On the victory panel, with `top` at 520, it ends at 1310 of 1400, so there is little
    // room left for a larger `top`.
    PlaceFromTop(*next.GetRectTransform(), top + 620.0f, continueSize);
    LabelStyle continueStyle;
    continueStyle.fontSize = 76.0f;
    continueStyle.bold = true;
    MenuWidgets::AddButtonLabel(next, continueSize, "继续", continueStyle);
    next.Owner().SetActive(false);

    // A burst of gold sparks when a watched video multiplies the reward.
    EffectPresets::HitSparks(root.GetTransform(), MenuPalette::Gold).Owner().Name("BonusFX");

    RewardMultiplier& flow = root.Owner().AddComponent<RewardMultiplier>();
    // The default for the victory screen; BuildRewardPanel overwrites it after this function
    // returns.
    flow.isOfflineEarning = false;
    flow.baseMoneyReward = WinReward;
    flow.rvMultliplier = needle;
    flow.mainPanel = root.Owner();
    flow.continue_bt = next.Owner();
    flow.reward_txt = reward;

    // The scene's wiring of the three ways out.
    const Engine::Ref<RewardMultiplier> target(&flow);
    const auto bind = [target](Engine::Button& button, void (RewardMultiplier::*operation)()) {
        button.OnClick().AddListener([target, operation] {
            if (RewardMultiplier* panelFlow = target.Get(); panelFlow != nullptr) {
                (panelFlow->*operation)();
            }
        });
    };
    // Needs NeedleArea and ClaimButton to have run, since they fill `minigameButton` and
    // `rvButton`. The component looked up here is the one CreateButton made; its pointer is used
    // without a null check.
    bind(*needle.rvButton->GetComponent<Engine::Button>(), &RewardMultiplier::ClickRvButton);
    bind(*needle.minigameButton, &RewardMultiplier::ClickRvButton);
    bind(noThanks, &RewardMultiplier::onBtnNoThx);
    bind(next, &RewardMultiplier::ClickToContinue);
    // Hands the button to the caller as well: the win screen keeps it as `nextButton`, while its
    // click is already bound to the flow above. Both then work with one and the same button.
    decline = &noThanks;
    return flow;
}

// Time and position run at the same rate, so the needle moves evenly: after 0.3 s it stands at
// 0.3, in the first ×3 zone.
void BuildNeedleLoop(Engine::AnimationClip& clip) {
    clip.Length(1.0f);
    clip.SetCurve(EndOfFightScreensBuilder::NeedleField,
                  Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
}

}  // namespace

// Changes the earning flag and nothing else: an offline panel also starts with the base reward of
// WinReward and the "+500" text until other code sets them.
RewardMultiplier& EndOfFightScreensBuilder::BuildRewardPanel(Engine::Transform& panel,
                                                             Engine::AssetRegistry& assets,
                                                             float top, bool offline,
                                                             Engine::Button*& decline) {
    RewardMultiplier& flow = RewardPanel(panel, assets, top, decline);
    flow.isOfflineEarning = offline;
    return flow;
}

const Engine::AnimatorController& EndOfFightScreensBuilder::NeedleController(
    Engine::AssetRegistry& registry) {
    // A controller already registered under this name is returned as it is, so a second panel does
    // not add a duplicate. The registry owns the result, and the returned reference depends on it.
    if (const auto* existing = registry.Find<Engine::AnimatorController>(NeedleControllerName);
        existing != nullptr) {
        return *existing;
    }
    const Engine::AnimationClip* clip = registry.Find<Engine::AnimationClip>(NeedleLoopClip);
    if (clip == nullptr) {
        // Held at its end, so the needle's last pose is the right end of the scale.
        auto made = std::make_unique<Engine::AnimationClip>(NeedleLoopClip, 1.0f, false);
        BuildNeedleLoop(*made);
        // Ownership moves into the registry here, and `clip` then points at the registered object,
        // which the controller's state refers to.
        clip = &registry.Add(std::move(made));
    }
    auto controller = std::make_unique<Engine::AnimatorController>(NeedleControllerName);
    controller->AddTrigger(RewardedMoneyMultiplierUI::ResetTrigger);
    Engine::AnimatorControllerLayer& layer = controller->BaseLayer();
    layer.ikPass = false;
    layer.defaultState = RewardedMoneyMultiplierUI::LoopState;
    layer.AddState(RewardedMoneyMultiplierUI::LoopState, clip);
    // Back to the left end; the needle panel plays the state at its own time anyway.
    Engine::AnimatorStateTransition& reset =
        layer.AddAnyStateTransition(RewardedMoneyMultiplierUI::LoopState);
    reset.duration = 0.0f;
    reset.canTransitionToSelf = true;
    reset.AddCondition(Engine::AnimatorConditionMode::If, RewardedMoneyMultiplierUI::ResetTrigger);
    return registry.Add(std::move(controller));
}

Menus::WinMenu& EndOfFightScreensBuilder::BuildWinMenu(Engine::Transform& canvas,
                                                       const MenuTransitions& transitions,
                                                       Engine::AssetRegistry* assets) {
    // The running application is asked for its registry only when none is passed, so a caller with
    // its own registry does not need one running.
    Engine::AssetRegistry& registry =
        assets != nullptr ? *assets : Engine::Application::Current().Assets();
    const ScreenFrame frame = MenuWidgets::CreateScreen("WinMenu", canvas, true);
    MenuWidgets::CreateBackdrop(frame, MenuPalette::Backdrop, true);
    Menus::WinMenu& screen = frame.object->AddComponent<Menus::WinMenu>();
    Engine::Transform& panel = Panel(*frame.content, WinPanelSize).GetTransform();

    Icon("Trophy", panel, "icon_trophy", MenuPalette::Gold, 30.0f, 200.0f);

    // The game writes the number of the level won: the label shrinks to fit it.
    Engine::Text& level = LiveLabel("LevelText", panel, " 关卡 1 完成", 76.0f, MenuPalette::Text);
    PlaceFromTop(*level.GetRectTransform(), 240.0f, {WinLabelWidth, 110.0f});

    const glm::vec2 barSize{800.0f, 120.0f};
    // The offset adds half the bar's height to its top, -370 - 60 = -430, the middle of a band
    // from 370 to 490. That fits between the level label, which ends at 350, and the reward panel,
    // which starts at 520.
    Menus::LevelBar& bar = LevelBarBuilder::Build(panel, true, {0.5f, 1.0f},
                                                  {0.0f, -370.0f - barSize.y * 0.5f}, barSize);

    // Null until RewardPanel fills it in, so `nextButton` has to be assigned after that call.
    Engine::Button* decline = nullptr;
    RewardMultiplier& reward = RewardPanel(panel, registry, 520.0f, decline);

    Engine::RectTransform& square = MenuWidgets::CreateRect("CrossPromoSquare", *frame.content);
    MenuWidgets::Place(square, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, CrossPromoBottom},
                       {CrossPromoSide, CrossPromoSide});

    screen.currentLevelText = level;
    screen.moneyMultiplierUI = reward;
    screen.levelReward = WinReward;
    screen.levelBar = bar;
    screen.crossPromoSquare = square;
    screen.nextButton = decline;
    MenuWidgets::FinishScreen(screen, frame, transitions.popIn, transitions.popOut);
    return screen;
}

// No click listener is added here: the screen component receives the retry and revive buttons
// through its fields. The caller passes the transitions, of which this screen uses the pop pair.
Menus::LooseMenu& EndOfFightScreensBuilder::BuildLooseMenu(Engine::Transform& canvas,
                                                           const MenuTransitions& transitions) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("LooseMenu", canvas, true);
    MenuWidgets::CreateBackdrop(frame, MenuPalette::Backdrop, true);
    Menus::LooseMenu& screen = frame.object->AddComponent<Menus::LooseMenu>();
    Engine::Transform& panel = Panel(*frame.content, PanelSize).GetTransform();

    LabelStyle titleStyle;
    titleStyle.fontSize = 130.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Danger;
    const glm::vec2 titleSize{LabelWidth, 170.0f};
    Engine::Text& title = MenuWidgets::CreateLabel("Title", panel, "失败", titleStyle);
    PlaceFromTop(*title.GetRectTransform(), 50.0f, titleSize);
    MenuWidgets::FitLabel(title, titleSize.x, titleSize.y);

    Icon("Skull", panel, "icon_skull", MenuPalette::Text, 240.0f, 260.0f);

    // The revive offer: a video brings the fight back with the opponent as hurt as it was.
    const glm::vec2 reviveSize{560.0f, 180.0f};
    Engine::Button& revive =
        MenuWidgets::CreateButton("ReviveButton", panel, "panel", MenuPalette::Go);
    PlaceFromTop(*revive.GetRectTransform(), 540.0f, reviveSize);
    Engine::Image& video =
        MenuWidgets::CreateImage("Icon", revive.GetTransform(), "icon_video", MenuPalette::Text);
    MenuWidgets::Place(*video.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {30.0f, 0.0f},
                       {110.0f, 110.0f});
    video.PreserveAspect(true);
    LabelStyle reviveStyle;
    reviveStyle.fontSize = 80.0f;
    reviveStyle.bold = true;
    Engine::Text& reviveLabel =
        MenuWidgets::CreateLabel("Label", revive.GetTransform(), "复活", reviveStyle);
    // Starts after the icon, which ends at 140, and is 560 - 190 = 370 wide, leaving 30 free on
    // the right. FitLabel gets the same box, so the two sizes must be changed together.
    MenuWidgets::Place(*reviveLabel.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {160.0f, 0.0f},
                       {reviveSize.x - 190.0f, reviveSize.y - 40.0f});
    MenuWidgets::FitLabel(reviveLabel, reviveSize.x - 190.0f, reviveSize.y - 40.0f);
    // Added after the icon and the label so that it dims both.
    Engine::Image& unavailable = UnavailableMark(revive, 100.0f);

    Engine::Button& retry = ActionButton("RetryButton", panel, MenuPalette::Calm, "重试");

    screen.retryBtn = retry;
    screen.reviveBtn = revive;
    screen.unavailableImg = unavailable.Owner();
    MenuWidgets::FinishScreen(screen, frame, transitions.popIn, transitions.popOut);
    return screen;
}

}  // namespace Content
