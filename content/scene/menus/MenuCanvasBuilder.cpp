/*
 * Assembles the menu canvas in a single pass and returns references to what the rest of the game
 * needs. Build picks the asset registry, gets the transitions from it, creates an inactive root
 * and runs the screen builders one after another beneath it. Most screens are recorded in a menu
 * list, and the buttons that lead on are copied from the screens' own fields into the result. The
 * manager is added after the screens and takes over the list, and only then is the root activated.
 * The sequence of builder calls is also the stacking order, so moving a call changes what covers
 * what.
 */
#include "content/scene/menus/MenuCanvasBuilder.h"

#include <memory>

#include "content/scene/menus/AttackButtonTemplates.h"
#include "content/scene/menus/CornerScreensBuilder.h"
#include "content/scene/menus/CoverScreensBuilder.h"
#include "content/scene/menus/EndOfFightScreensBuilder.h"
#include "content/scene/menus/GameUIBuilder.h"
#include "content/scene/menus/HomeScreenBuilder.h"
#include "content/scene/menus/PlaceholderScreensBuilder.h"
#include "content/scene/menus/RewardScreensBuilder.h"
#include "content/scene/menus/ShopScreenBuilder.h"
#include "content/scene/menus/StartMenuBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Menus/MenuManager.h"

namespace Content {

MenuCanvasBuilder::Result MenuCanvasBuilder::Build(Engine::Transform* parent) {
    return Build(parent, Definition{});
}

MenuCanvasBuilder::Result MenuCanvasBuilder::Build(Engine::Transform* parent,
                                                   const Definition& definition) {
    // Application::Current() is evaluated only when the definition names no registry.
    Engine::AssetRegistry& assets =
        definition.assets != nullptr ? *definition.assets : Engine::Application::Current().Assets();
    Result result;
    result.transitions = MenuTransitions::FindOrCreate(assets);
    const MenuTransitions& transitions = result.transitions;

    // Inactive while it is built: no creation hook runs before every field is set.
    Engine::SceneObject& root = MenuWidgets::CreateCanvas(RootName, parent, 0);
    Engine::Transform& layer = root.GetTransform();

    auto screens = std::make_unique<Menus::MenuList>();
    KeyButtons& buttons = result.buttons;

    // Bottom to top.
    Menus::GameUI& gameUI = GameUIBuilder::Build(layer, transitions, assets);
    screens->gameUI = gameUI;
    // Copied from the finished screen, here and for the other buttons, so a builder must have set
    // its button field before it returns; a field filled in later would not reach `result`.
    buttons.restartButton = gameUI.restartButton;

    Menus::StartMenu& start =
        StartMenuBuilder::Build(layer, transitions, definition.enterFightSound);
    screens->startMenu = start;
    buttons.tapToStart = start.tapToStart;

    Menus::HomeScreenMenu& home = HomeScreenBuilder::Build(layer);
    screens->homeScreenMenu = home;
    buttons.goButton = home.goButton;

    Menus::ShopMenu& shop = ShopScreenBuilder::Build(layer, transitions, definition.skins, assets);
    screens->shopMenu = shop;
    buttons.shopClose = shop.closeShopButton;
    // The chest room yields two references: its menu goes into the list, its root object only into
    // the result.
    const RewardScreensBuilder::ChestRoom room =
        RewardScreensBuilder::BuildChestRoom(layer, definition.skins);
    screens->chestRoomMenu = *room.menu;
    result.chestroomRoot = *room.root;
    screens->giftMenu = RewardScreensBuilder::BuildGift(layer, transitions, definition.skins);
    screens->bossReward = RewardScreensBuilder::BuildBossReward(layer, transitions);
    screens->offlineEarningsMenu =
        RewardScreensBuilder::BuildOfflineEarnings(layer, transitions, assets);

    Menus::WinMenu& win = EndOfFightScreensBuilder::BuildWinMenu(layer, transitions, &assets);
    screens->winMenu = win;
    buttons.nextButton = win.nextButton;
    Menus::LooseMenu& loose = EndOfFightScreensBuilder::BuildLooseMenu(layer, transitions);
    screens->looseMenu = loose;
    buttons.retryButton = loose.retryBtn;

    result.menuShop = PlaceholderScreensBuilder::BuildBare<Menus::MenuShop>("MenuShop", layer);
    screens->settingsMenu = CornerScreensBuilder::BuildSettings(layer);
    screens->currency = CornerScreensBuilder::BuildCurrency(layer);
    // The covers are built after the other screens so that they draw above them, with the splash
    // over the black screen.
    screens->blackScreen = CoverScreensBuilder::BuildBlackScreen(layer);
    screens->splashScreen = CoverScreensBuilder::BuildSplash(layer);

    // Adding the manager to the still inactive root holds back its creation hook, so the default
    // transitions and the list are in place before it runs.
    ZandorTools::Menus::MenuManager& manager = root.AddComponent<ZandorTools::Menus::MenuManager>();
    manager.transitionIn = transitions.fadeIn;
    manager.transitionOut = transitions.fadeOut;
    // The copy has to precede the move: afterwards `screens` is null and must not be dereferenced.
    result.screens = *screens;
    manager.menuList = std::move(screens);

    result.root = root;
    result.canvas = *root.GetComponent<Engine::Canvas>();
    result.manager = manager;
    result.attackButtonTemplate = &AttackButtonTemplates::AttackButton();
    result.emptyButtonTemplate = &AttackButtonTemplates::EmptyButton();

    // The manager's creation hook registers the screens now (or when `parent` is activated).
    root.SetActive(true);
    return result;
}

}  // namespace Content
