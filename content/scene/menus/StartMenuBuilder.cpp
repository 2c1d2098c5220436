#include "content/scene/menus/StartMenuBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuTransitions.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Menus/StartMenu.h"

namespace Content {

namespace {

// An empty area over the whole screen, hidden, for a part of the screen still to come.
Engine::SceneObject& Placeholder(const char* name, Engine::Transform& parent) {
    Engine::RectTransform& rect = MenuWidgets::CreateRect(name, parent);
    MenuWidgets::Stretch(rect);
    rect.Owner().SetActive(false);
    return rect.Owner();
}

}  // namespace

Menus::StartMenu& StartMenuBuilder::Build(Engine::Transform& canvas,
                                          const MenuTransitions& transitions,
                                          ZandorTools::AudioManager::AudioData* enterFightSound) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("StartMenu", canvas, true);
    Engine::Transform& content = *frame.content;
    Menus::StartMenu& screen = frame.object->AddComponent<Menus::StartMenu>();

    LabelStyle titleStyle;
    titleStyle.fontSize = 110.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Gold;
    const glm::vec2 titleSize{820.0f, 140.0f};
    Engine::Text& title = MenuWidgets::CreateLabel("Title", content, "准备战斗", titleStyle);
    MenuWidgets::Place(*title.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -420.0f},
                       titleSize);
    MenuWidgets::FitLabel(title, titleSize.x, titleSize.y);

    const glm::vec2 bossSize{280.0f, 100.0f};
    Engine::Image& boss =
        MenuWidgets::CreateImage("BossSign", content, "panel_small", MenuPalette::Danger);
    MenuWidgets::Place(*boss.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -580.0f},
                       bossSize);
    LabelStyle bossStyle;
    bossStyle.fontSize = 68.0f;
    bossStyle.bold = true;
    Engine::Text& bossLabel =
        MenuWidgets::CreateLabel("Label", boss.GetTransform(), "BOSS", bossStyle);
    MenuWidgets::Stretch(*bossLabel.GetRectTransform(), 12.0f);
    MenuWidgets::FitLabel(bossLabel, bossSize.x - 24.0f, bossSize.y - 24.0f);
    boss.Owner().SetActive(false);

    Engine::SceneObject& selection = Placeholder("StyleSelection", content);
    Engine::SceneObject& casino = Placeholder("StyleCasinoUI", content);

    const glm::vec2 tapSize{640.0f, 200.0f};
    Engine::Button& tap =
        MenuWidgets::CreateButton("TapToStart", content, "panel", MenuPalette::Orange);
    MenuWidgets::Place(*tap.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 620.0f},
                       tapSize);
    LabelStyle tapStyle;
    tapStyle.fontSize = 88.0f;
    tapStyle.bold = true;
    MenuWidgets::AddButtonLabel(tap, tapSize, "点击开始", tapStyle, 28.0f);

    const float shopSize = 150.0f;
    Engine::Button& shop =
        MenuWidgets::CreateButton("ShopButton", content, "circle", MenuPalette::Calm);
    MenuWidgets::Place(*shop.GetRectTransform(), {1.0f, 0.0f}, {1.0f, 0.0f}, {-28.0f, 80.0f},
                       {shopSize, shopSize});
    MenuWidgets::AddButtonIcon(shop, "icon_shop", MenuPalette::Text, shopSize * 0.6f);
    Engine::Image& notification =
        MenuWidgets::CreateImage("Notification", shop.GetTransform(), "badge", MenuPalette::Text);
    MenuWidgets::Place(*notification.GetRectTransform(), {1.0f, 1.0f}, {0.5f, 0.5f},
                       {-22.0f, -22.0f}, {56.0f, 56.0f});
    notification.Owner().SetActive(false);

    Engine::SceneObject& popupStyle = Placeholder("PopupStyle", content);
    const glm::vec2 claimSize{420.0f, 150.0f};
    Engine::Button& claim = MenuWidgets::CreateButton("ClaimButton", popupStyle.GetTransform(),
                                                      "panel", MenuPalette::Go);
    MenuWidgets::Place(*claim.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 420.0f},
                       claimSize);
    LabelStyle claimStyle;
    claimStyle.fontSize = 68.0f;
    claimStyle.bold = true;
    MenuWidgets::AddButtonLabel(claim, claimSize, "领取", claimStyle);
    Engine::SceneObject& popupCasino = Placeholder("PopupCasino", content);

    screen.startButton = tap;
    screen.tapToStart = tap;
    screen.bossFightSign = boss.Owner();
    screen.styleSelection = selection;
    screen.styleCasinoUI = casino;
    screen.claimButton = claim;
    screen.popupStyle = popupStyle;
    screen.popupCasino = popupCasino;
    screen.shopButton = shop;
    screen.shopButtonNotif = notification.Owner();
    screen.audioData = enterFightSound;
    MenuWidgets::FinishScreen(screen, frame, transitions.slideIn, transitions.slideOut);
    return screen;
}

}  // namespace Content
