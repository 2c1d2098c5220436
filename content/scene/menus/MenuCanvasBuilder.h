#pragma once

#include "content/scene/menus/MenuTransitions.h"
#include "engine/core/Ref.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuShop.h"

namespace Engine {
class AssetRegistry;
class Button;
class Canvas;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine
namespace Game {
class SkinData;
}
namespace ZandorTools::AudioManager {
class AudioData;
}
namespace ZandorTools::Menus {
class MenuManager;
}

namespace Content {

// Builds the game's whole menu canvas: the UI root every screen of Menus::MenuList lives
// under, with the menu manager on it.
//
// The root "MenuCanvas" carries an overlay canvas (sort order 0), a canvas scaler (reference
// 946 × 2048, match 0.75), a graphic raycaster and the ZandorTools::Menus::MenuManager, whose
// default transitions fade in and out in 0.25 s. Under it, one object per screen, in drawing
// order (later ones on top): GameUI, StartMenu, HomeScreenMenu, ShopMenu, ChestRoomMenu,
// GiftMenu, BossReward, OfflineEarningsMenu, WinMenu, LooseMenu, MenuShop, SettingsMenu,
// Currency, BlackScreen, SplashScreen (the manager adds its input blocker above them all).
// Each screen object carries its Menu, a Body (rectangle and alpha group) and, where its
// content must avoid notches and the banner, a SafeArea; every field of every screen is set.
// The builders of the single screens say what each looks like.
//
// Registration. The hierarchy is built on an inactive root and every field is set before the
// root is activated; activating it runs the manager's creation hook, which registers every
// screen (hiding all but BlackScreen, which covers the start until the first level is shown).
// With an inactive `parent` that happens when the parent is activated. The manager survives
// scene loads, so it moves the root's top-most ancestor into the survive-scene-loads scene:
// pass no parent unless that is meant. A second canvas built later replaces the first one
// (the manager destroys the first one's root).
//
// Lifetime. The scene objects belong to the engine (Result holds weak references). The
// transitions and the combo counter's animation are data assets of the asset registry in use
// (the running application's unless Definition says otherwise), which must outlive the canvas;
// they are found by name there before any is created, so building again reuses them. The
// button templates are statics that live for the whole run.
class MenuCanvasBuilder {
public:
    static constexpr const char* RootName = "MenuCanvas";

    // Settings of a build, all optional.
    struct Definition {
        // Played when a fight begins (StartMenu's `audioData`). Not owned. Default null: silent.
        ZandorTools::AudioManager::AudioData* enterFightSound = nullptr;
        // Holds the transitions and animation assets; must outlive the canvas. Default null:
        // the running application's registry.
        Engine::AssetRegistry* assets = nullptr;
        // The skin catalogue the shop sells and the gift and the chest room offer from (not
        // owned). Default null: an empty shop, no skins to give.
        Game::SkinData* skins = nullptr;
    };

    // The buttons a player (or the headless bot, through MenuTapPoint) taps to move through the
    // game, one per screen that leads on.
    struct KeyButtons {
        // StartMenu: "点击开始", starts the fight with the first owned style.
        Engine::Ref<Engine::Button> tapToStart;
        // HomeScreenMenu: "开始", leads to the start menu (shown by the screen's own routine).
        Engine::Ref<Engine::Button> goButton;
        // WinMenu: the reward panel's decline, on to the next level without a video.
        Engine::Ref<Engine::Button> nextButton;
        // LooseMenu: "重试", replays the level (shown 2 s after the screen).
        Engine::Ref<Engine::Button> retryButton;
        // GameUI: the round restart button, replays the level (hidden until the flow shows it).
        Engine::Ref<Engine::Button> restartButton;
        // ShopMenu: the round close button, back to the start screen.
        Engine::Ref<Engine::Button> shopClose;
    };

    struct Result {
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Canvas> canvas;
        Engine::Ref<ZandorTools::Menus::MenuManager> manager;
        // A copy of the record the manager owns (its references point at the same screens).
        Menus::MenuList screens;
        // The chest room's root (the chest room manager's `chestroom`).
        Engine::Ref<Engine::SceneObject> chestroomRoot;
        // The one screen MenuList does not list.
        Engine::Ref<Menus::MenuShop> menuShop;
        KeyButtons buttons;
        // For FightInput's `AttackButtonPrefab` and `EmptyButtonPrefab` (statics; see
        // AttackButtonTemplates).
        const Engine::Template* attackButtonTemplate = nullptr;
        const Engine::Template* emptyButtonTemplate = nullptr;
        // Owned by the registry in use.
        MenuTransitions transitions;
    };

    MenuCanvasBuilder() = delete;

    static Result Build(Engine::Transform* parent);
    static Result Build(Engine::Transform* parent, const Definition& definition);
};

}  // namespace Content
