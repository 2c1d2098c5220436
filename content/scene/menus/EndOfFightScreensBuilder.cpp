#include "content/scene/menus/EndOfFightScreensBuilder.h"

#include <glm/glm.hpp>

#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuTransitions.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Menus/LooseMenu.h"
#include "game/Menus/WinMenu.h"

namespace Content {

namespace {

constexpr glm::vec2 PanelSize{820.0f, 1000.0f};
constexpr float PanelLift = 60.0f;
constexpr glm::vec2 ActionSize{500.0f, 170.0f};
constexpr float ActionBottom = 70.0f;
constexpr float LabelWidth = PanelSize.x - 80.0f;

Engine::Image& Panel(Engine::Transform& parent) {
    Engine::Image& panel = MenuWidgets::CreateImage("Panel", parent, "panel", MenuPalette::Panel);
    MenuWidgets::Place(*panel.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, PanelLift},
                       PanelSize);
    return panel;
}

Engine::Image& Icon(const char* name, Engine::Transform& panel, const char* sprite,
                    Engine::Color color, float top, float size) {
    Engine::Image& icon = MenuWidgets::CreateImage(name, panel, sprite, color);
    MenuWidgets::Place(*icon.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top},
                       {size, size});
    icon.PreserveAspect(true);
    return icon;
}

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

}  // namespace

Menus::WinMenu& EndOfFightScreensBuilder::BuildWinMenu(Engine::Transform& canvas,
                                                       const MenuTransitions& transitions) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("WinMenu", canvas, true);
    MenuWidgets::CreateBackdrop(frame, MenuPalette::Backdrop, true);
    Menus::WinMenu& screen = frame.object->AddComponent<Menus::WinMenu>();
    Engine::Transform& panel = Panel(*frame.content).GetTransform();

    Icon("Trophy", panel, "icon_trophy", MenuPalette::Gold, 60.0f, 320.0f);
    const float starSize = 90.0f;
    for (int i = 0; i < 3; ++i) {
        Engine::Image& star =
            MenuWidgets::CreateImage("Star", panel, "icon_star", MenuPalette::Gold);
        // The middle star sits a little higher, like a podium.
        const float x = static_cast<float>(i - 1) * 130.0f;
        const float top = i == 1 ? 400.0f : 420.0f;
        MenuWidgets::Place(*star.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -top},
                           {starSize, starSize});
        star.PreserveAspect(true);
    }

    // The game writes the number of the level won: the label shrinks to fit it.
    LabelStyle levelStyle;
    levelStyle.fontSize = 76.0f;
    levelStyle.bold = true;
    levelStyle.shrinkToFit = true;
    levelStyle.smallestSize = 36.0f;
    Engine::Text& level = MenuWidgets::CreateLabel("LevelText", panel, " 关卡 1 完成", levelStyle);
    MenuWidgets::Place(*level.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -560.0f},
                       {LabelWidth, 120.0f});

    Engine::Button& next = ActionButton("NextButton", panel, MenuPalette::Go, "继续");

    screen.currentLevelText = level;
    screen.nextButton = next;
    MenuWidgets::FinishScreen(screen, frame, transitions.popIn, transitions.popOut);
    return screen;
}

Menus::LooseMenu& EndOfFightScreensBuilder::BuildLooseMenu(Engine::Transform& canvas,
                                                           const MenuTransitions& transitions) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("LooseMenu", canvas, true);
    MenuWidgets::CreateBackdrop(frame, MenuPalette::Backdrop, true);
    Menus::LooseMenu& screen = frame.object->AddComponent<Menus::LooseMenu>();
    Engine::Transform& panel = Panel(*frame.content).GetTransform();

    LabelStyle titleStyle;
    titleStyle.fontSize = 130.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Danger;
    const glm::vec2 titleSize{LabelWidth, 170.0f};
    Engine::Text& title = MenuWidgets::CreateLabel("Title", panel, "失败", titleStyle);
    MenuWidgets::Place(*title.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f},
                       titleSize);
    MenuWidgets::FitLabel(title, titleSize.x, titleSize.y);

    Icon("Skull", panel, "icon_skull", MenuPalette::Text, 260.0f, 300.0f);

    // Marks the revive offer as out of reach while no rewarded video is ready.
    Engine::Image& unavailable =
        Icon("UnavailableImg", panel, "icon_video", {1.0f, 1.0f, 1.0f, 0.45f}, 590.0f, 110.0f);
    Engine::Image& cross = MenuWidgets::CreateImage("Cross", unavailable.GetTransform(),
                                                    "icon_cross", MenuPalette::Danger);
    MenuWidgets::Stretch(*cross.GetRectTransform());
    unavailable.Owner().SetActive(false);

    Engine::Button& retry = ActionButton("RetryButton", panel, MenuPalette::Calm, "重试");

    screen.retryBtn = retry;
    screen.unavailableImg = unavailable.Owner();
    MenuWidgets::FinishScreen(screen, frame, transitions.popIn, transitions.popOut);
    return screen;
}

}  // namespace Content
