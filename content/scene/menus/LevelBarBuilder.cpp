/*
 * Builds the strip that shows a world's levels: a layout row for the markers, a boss picture
 * pinned at its right end, and the bar component that receives both. The markers come from one
 * shared template, whose build function gives an object a mark, a badge and an animator. The
 * animators share a single controller, found by name in the running application's registry or
 * created there on first use. A bool parameter on each animator switches its marker between rest
 * and pulse.
 */
#include "content/scene/menus/LevelBarBuilder.h"

#include <memory>

#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "game/Menus/LevelBar.h"
#include "game/Menus/LevelDisplay.h"

namespace Content {

namespace {

// Serves both as the lookup key and as the new controller's name; the two must match for a later
// call to find the first controller.
constexpr const char* MarkerControllerName = "LevelMarkerController";
constexpr const char* IdleState = "Idle";
constexpr const char* PulseState = "Pulse";
// The boss picture's square at the right end of the strip, and the gap before it.
constexpr float BossGap = 16.0f;
constexpr float MarkerSpacing = 8.0f;

// The marker of the level to play breathes (its mark swells by a fifth and back, 0.8 s a
// cycle); the others rest at their size.
const Engine::AnimatorController& MarkerController(Engine::AssetRegistry& registry) {
    // Leaving here also skips the two clips below, so they are added only together with a new
    // controller.
    if (const auto* existing = registry.Find<Engine::AnimatorController>(MarkerControllerName);
        existing != nullptr) {
        return *existing;
    }
    // The one key at scale 1 gives the idle state its own value for the scale that the pulse
    // changes. "Mark" must stay the name of the child made in BuildMarker.
    auto idle = std::make_unique<Engine::AnimationClip>("LevelMarkerIdle", 0.1f, false);
    idle->AddScaleKey("Mark", 0.0f, glm::vec3(1.0f));
    auto pulse = std::make_unique<Engine::AnimationClip>("LevelMarkerPulse", 0.8f, true);
    // The first and last keys are equal, so the loop closes without a jump; the peak of 1.2 falls
    // halfway, at 0.4 s.
    pulse->AddScaleKey("Mark", 0.0f, glm::vec3(1.0f));
    pulse->AddScaleKey("Mark", 0.4f, glm::vec3(1.2f, 1.2f, 1.0f));
    pulse->AddScaleKey("Mark", 0.8f, glm::vec3(1.0f));
    // The registry takes ownership of the clips first, because the states below keep pointers to
    // the registered objects.
    const Engine::AnimationClip& idleClip = registry.Add(std::move(idle));
    const Engine::AnimationClip& pulseClip = registry.Add(std::move(pulse));

    auto controller = std::make_unique<Engine::AnimatorController>(MarkerControllerName);
    controller->AddBool(Menus::LevelDisplay::ActiveParameter, false);
    Engine::AnimatorControllerLayer& layer = controller->BaseLayer();
    layer.ikPass = false;
    layer.defaultState = IdleState;
    // One bool drives both directions: true leads from idle to pulse, false leads back. Its
    // default of false matches the default state.
    layer.AddState(IdleState, &idleClip)
        .AddTransition(PulseState)
        .AddCondition(Engine::AnimatorConditionMode::If, Menus::LevelDisplay::ActiveParameter);
    layer.AddState(PulseState, &pulseClip)
        .AddTransition(IdleState)
        .AddCondition(Engine::AnimatorConditionMode::IfNot, Menus::LevelDisplay::ActiveParameter);
    return registry.Add(std::move(controller));
}

// One marker: a round mark (tinted by its completion) with a star badge at its top right for a
// level that brings a new style. Its size comes from the bar's layout.
void BuildMarker(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
    Menus::LevelDisplay& display = root.AddComponent<Menus::LevelDisplay>();

    Engine::Image& mark =
        MenuWidgets::CreateImage("Mark", root.GetTransform(), "circle", Engine::Color::White());
    MenuWidgets::Stretch(*mark.GetRectTransform(), 6.0f);
    mark.PreserveAspect(true);
    Engine::Image& badge = MenuWidgets::CreateImage("NewStyleIcon", root.GetTransform(),
                                                    "icon_star", Engine::Color::White());
    MenuWidgets::Place(*badge.GetRectTransform(), {1.0f, 1.0f}, {0.75f, 0.75f}, {0.0f, 0.0f},
                       {34.0f, 34.0f});
    badge.PreserveAspect(true);
    badge.Owner().SetActive(false);

    Engine::Animator& animator = root.AddComponent<Engine::Animator>();
    // Unscaled time keeps the pulse running at its normal pace while game time is slowed or
    // stopped.
    animator.UpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    animator.Controller(&MarkerController(Engine::Application::Current().Assets()));

    display.levelSprite = atlas.Get("circle");
    display.bossSprite = atlas.Get("icon_skull");
    display.levelMark = mark;
    display.newStyleIcon = badge;
    display.animator = animator;
}

// Created on the first call and kept until the program ends, so the pointer stored in each bar
// stays valid.
const Engine::Template& MarkerTemplate() {
    static const Engine::Template marker("LevelDisplay", &BuildMarker);
    return marker;
}

}  // namespace

Menus::LevelBar& LevelBarBuilder::Build(Engine::Transform& parent, bool winScreen, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size) {
    Engine::RectTransform& strip = MenuWidgets::CreateRect("LevelBar", parent);
    MenuWidgets::Place(strip, anchor, {0.5f, 0.5f}, position, size);
    Engine::SceneObject& object = strip.Owner();

    // The markers share the strip left of the boss picture, in level order.
    const float bossSize = size.y;
    Engine::HorizontalOrVerticalLayoutGroup& row =
        object.AddComponent<Engine::HorizontalLayoutGroup>();
    // Reserves the boss square and its gap on the right. At the default 860 × 130 that is 130 + 16
    // = 146 units, leaving 714; ten markers with nine gaps of 8 then get 642 / 10 = 64.2 units
    // each.
    row.Padding({0.0f, bossSize + BossGap, 0.0f, 0.0f});
    row.Spacing(MarkerSpacing);
    // The marker's root sets no size of its own, so the row has to control both dimensions.
    row.ChildControlWidth(true);
    row.ChildControlHeight(true);
    row.ChildForceExpandWidth(true);
    row.ChildForceExpandHeight(true);

    Engine::Image& boss = MenuWidgets::CreateImage("BossIcon", strip.GetTransform(), "icon_skull",
                                                   MenuPalette::Danger);
    // Anchor and pivot are both the middle of the right edge, so a zero offset puts the square
    // flush with the strip's end, inside the reserved padding.
    MenuWidgets::Place(*boss.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f},
                       {bossSize, bossSize});
    boss.PreserveAspect(true);
    // The picture is a child of the object that carries the row; without this the row would place
    // it as one more marker.
    boss.Owner().AddComponent<Engine::LayoutElement>().IgnoreLayout(true);

    Menus::LevelBar& bar = object.AddComponent<Menus::LevelBar>();
    bar.LevelDisplayPrefab = &MarkerTemplate();
    bar.winScreen = winScreen;
    bar.bossIcon = boss;
    return bar;
}

}  // namespace Content
