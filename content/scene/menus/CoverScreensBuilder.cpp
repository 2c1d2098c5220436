#include "content/scene/menus/CoverScreensBuilder.h"

#include <glm/glm.hpp>

#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Menus/BlackScreen.h"
#include "game/Menus/SplashScreen.h"

namespace Content {

Menus::SplashScreen& CoverScreensBuilder::BuildSplash(Engine::Transform& canvas) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("SplashScreen", canvas, true);
    MenuWidgets::CreateBackdrop(frame, MenuPalette::SplashBase, true);
    Menus::SplashScreen& screen = frame.object->AddComponent<Menus::SplashScreen>();

    // The gradient sprite is opaque at its top: turned over, the glow rises from the bottom.
    // Its narrow picture bleeds at its side edges when stretched, so it reaches a tenth of the
    // screen past each side, where the bleed is off screen.
    Engine::Image& glow = MenuWidgets::CreateImage("Glow", frame.body->GetTransform(), "gradient",
                                                   MenuPalette::SplashGlow);
    Engine::RectTransform& glowRect = *glow.GetRectTransform();
    glowRect.AnchorMin({-0.1f, -0.02f});
    glowRect.AnchorMax({1.1f, 1.02f});
    glowRect.OffsetMin({0.0f, 0.0f});
    glowRect.OffsetMax({0.0f, 0.0f});
    glow.GetTransform().SetSiblingIndex(1);
    glow.GetTransform().LocalEulerAngles({0.0f, 0.0f, 180.0f});

    LabelStyle titleStyle;
    titleStyle.fontSize = 150.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Gold;
    const glm::vec2 titleSize{860.0f, 210.0f};
    Engine::Text& title = MenuWidgets::CreateLabel("Title", *frame.content, GameTitle, titleStyle);
    MenuWidgets::Place(*title.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f},
                       titleSize);
    MenuWidgets::FitLabel(title, titleSize.x, titleSize.y);

    MenuWidgets::FinishScreen(screen, frame, nullptr, nullptr);
    return screen;
}

Menus::BlackScreen& CoverScreensBuilder::BuildBlackScreen(Engine::Transform& canvas) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("BlackScreen", canvas, false);
    MenuWidgets::CreateBackdrop(frame, Engine::Color::Black(), false);
    Menus::BlackScreen& screen = frame.object->AddComponent<Menus::BlackScreen>();
    MenuWidgets::FinishScreen(screen, frame, nullptr, nullptr);
    // Covers the very first frames, until the game flow has a level to show.
    screen.showAtInit = true;
    return screen;
}

}  // namespace Content
