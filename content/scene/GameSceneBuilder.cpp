#include "content/scene/GameSceneBuilder.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/scene/ArenaBuilder.h"
#include "content/scene/FightLayers.h"
#include "content/scene/GameContent.h"
#include "content/scene/ServicesBuilder.h"
#include "content/scene/ShopPreviewBuilder.h"
#include "content/scene/menus/MenuCanvasBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "game/Game/FightCam.h"
#include "game/Game/FightInput.h"
#include "game/Game/GameManager.h"
#include "game/Game/InputManager.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/CameraManager/ManagedVirtualCamera.h"
#include "zandortools/Chestroom/ChestRoomTest.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/ItemMaster/EquippedItemsManager.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"
#include "zandortools/Lumet/LumetCanvasBuilder.h"
#include "zandortools/TouchInput/TouchInputHandler.h"
#include "zandortools/TouchInput/TouchManagerSettings.h"

namespace Content {

namespace {

// Vertical field of view of the fight camera: narrow, so that the fighters fill a portrait
// screen from the rig's side distance of 10–15 m with room for them to move.
constexpr float FightFieldOfView = 32.0f;

// A named view of the camera manager, looking from `position` at `target`.
ZandorTools::CameraManager::ManagedVirtualCamera& View(const char* name, Engine::Transform* parent,
                                                       glm::vec3 position, glm::vec3 target,
                                                       bool current) {
    // Returns the view component so that the caller can hand it to the fight camera; the object
    // itself belongs to the scene.
    Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
    // Inactive while it is put together, so that the lens and setCurrentAtAwake hold their final
    // values before the view is switched on.
    object.SetActive(false);
    object.GetTransform().Position(position);
    // The look direction is target minus position, turned left-handed so that +z faces the target.
    // GameplayCam at (12, 1.7, 0) looking at (0, 1.1, 0) gives (-12, -0.6, 0), a slight downward
    // tilt. Position and target must differ, and the line between them must not be vertical, or
    // the rotation is undefined.
    object.GetTransform().Rotation(
        glm::quatLookAtLH(glm::normalize(target - position), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& lens = object.AddComponent<Engine::VirtualCamera>();
    lens.lens.fieldOfView = FightFieldOfView;
    auto& view = object.AddComponent<ZandorTools::CameraManager::ManagedVirtualCamera>();
    view.setCurrentAtAwake = current;
    object.SetActive(true);
    return view;
}

void BuildCameras() {
    Engine::SceneObject& main = Engine::SceneObject::Create("Main Camera");
    main.Tag(Engine::Camera::MainCameraTag);
    auto& camera = main.AddComponent<Engine::Camera>();
    camera.FieldOfView(FightFieldOfView);
    main.AddComponent<Engine::CameraBlendController>();
    main.AddComponent<ZandorTools::CameraManager::CameraManager>();

    Engine::SceneObject& rig = Engine::SceneObject::Create("FightCam");
    auto& gameplay =
        View("GameplayCam", &rig.GetTransform(), {12.0f, 1.7f, 0.0f}, {0.0f, 1.1f, 0.0f}, true);
    // On the rig, which stays where the fight ended once it stops following: the finishing
    // view looks at the knock-out, not at the middle of the arena.
    // The rig takes the gameplay view's height when the fight starts (its y is the view's).
    const float rigHeight = 1.7f;
    // Low on the player's side, looking up past the player at the boss; on the rig, so that it
    // follows the fighters and is pulled back until both are in the picture.
    auto& boss = View("BossCam", &rig.GetTransform(), {7.0f, 0.7f - rigHeight, -1.2f},
                      {0.0f, 1.2f - rigHeight, 0.4f}, false);
    auto& finish = View("FinishCam", &rig.GetTransform(), {6.5f, 2.6f - rigHeight, 4.0f},
                        {0.0f, 0.5f - rigHeight, 0.0f}, false);
    // In front of the player, far enough that the whole fighter stands in the top third of the
    // screen, above the shop panel.
    auto& shop = View("ShopCam", nullptr, {2.4f, 1.5f, 7.0f}, {0.0f, -0.3f, -1.2f}, false);
    auto& fightCam = rig.AddComponent<Game::FightCam>();
    fightCam.gameplayCam = &gameplay;
    fightCam.bossCam = &boss;
    fightCam.shopCam = &shop;
    fightCam.finishCam = &finish.Owner();
}

// One group per garment slot: dressing an item takes off the other items of its slot.
void BuildEquipment(const Game::SkinData& skins) {
    Engine::SceneObject& object = Engine::SceneObject::Create("EquippedItems");
    object.SetActive(false);
    auto& manager = object.AddComponent<ZandorTools::ItemMaster::EquippedItemsManager>();
    // The slot order fixes the group order, hats at index 0 up to shoes at index 5. An empty slot
    // still adds an empty group, so the later indices do not shift.
    for (const auto* slot :
         {&skins.hatDataObjects, &skins.shirtsDataObjects, &skins.pantsDataObjects,
          &skins.glovesDataObjects, &skins.beltDataObjects, &skins.shoesDataObjects}) {
        ZandorTools::ItemMaster::EquippedItemsManager::OverlappingItems group;
        for (Game::SkinDataObject* item : *slot) {
            group.items.push_back(item);
        }
        manager.items.push_back(std::move(group));
    }
    object.SetActive(true);
}

void BuildManagers(const GameContent& content, const MenuCanvasBuilder::Result& menus) {
    Engine::SceneObject& object = Engine::SceneObject::Create("GameManager");
    object.SetActive(false);
    auto& levels = object.AddComponent<ZandorTools::LevelManager::LevelManager>();
    levels.LevelSequence(content.levels.sequence);
    auto& game = object.AddComponent<Game::GameManager>();
    game.defaultFightingStyles = content.fight.defaultFightingStyles;
    game.allFightingStyles = content.fight.allFightingStyles;
    game.allPowerups = content.fight.allPowerups;
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        game.victoryAudio = audio->FindAudioData("Victory");
        game.defeatAudio = audio->FindAudioData("Defeat");
    }
    // The boss reward sells every style a new player does not start with.
    if (Menus::BossReward* reward = menus.screens.BossReward(); reward != nullptr) {
        for (const Game::FightingStyle* style : content.fight.allFightingStyles) {
            if (std::find(content.fight.defaultFightingStyles.begin(),
                          content.fight.defaultFightingStyles.end(),
                          style) == content.fight.defaultFightingStyles.end()) {
                reward->purchasableStyles.push_back(style);
            }
        }
    }
    auto& input = object.AddComponent<Game::FightInput>();
    input.AttackButtonPrefab = menus.attackButtonTemplate;
    input.EmptyButtonPrefab = menus.emptyButtonTemplate;
    input.skinData = content.parts.skins;
    object.AddComponent<ZandorTools::Chestroom::ChestroomManager>().chestroom = menus.chestroomRoot;
    object.AddComponent<ZandorTools::Chestroom::ChestRoomTest>();
    object.AddComponent<Game::InputManager>();
    object.SetActive(true);
}

// The scene's touch input: fingers (and the mouse as finger 0) reach the touch manager, and so
// the fight's touch receiver and the advertisement wrapper's idle timer.
void BuildTouchInput() {
    // The whole screen counts, whatever size the window takes later (the zone is measured in
    // pixels once, when the manager is built).
    static const ZandorTools::TouchInput::TouchManagerSettings settings = [] {
        ZandorTools::TouchInput::TouchManagerSettings wholeScreen;
        wholeScreen.useRectZone = false;
        return wholeScreen;
    }();
    Engine::SceneObject& object = Engine::SceneObject::Create("TouchInput");
    object.SetActive(false);
    auto& handler = object.AddComponent<ZandorTools::TouchInput::TouchInputHandler>();
    handler.Settings = &settings;
    handler.autoEnabledOnStart = true;
    object.SetActive(true);
}

}  // namespace

void GameSceneBuilder::Build(const GameContent& content) {
    FightLayers::Configure(Engine::Application::Current().GetSystem<Engine::PhysicsWorld>());
    if (const auto* sequence = content.levels.sequence;
        sequence != nullptr && !sequence->m_worlds.empty()) {
        if (const auto* sky =
                dynamic_cast<const Engine::Skybox*>(sequence->m_worlds.front().skybox)) {
            Engine::RenderSettings::Get().Sky(*sky);
        }
    }
    // Before anything that listens to touches: the touch manager is built from the handler's
    // settings on first use.
    BuildTouchInput();
    ArenaBuilder::Build(nullptr);
    BuildCameras();
    if (content.parts.skins != nullptr) {
        BuildEquipment(*content.parts.skins);
    }
    // The screens before the managers: the game flow and the fight input read the menu list
    // when they start.
    MenuCanvasBuilder::Definition menus;
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        menus.enterFightSound = audio->FindAudioData("Fight_Start");
    }
    menus.skins = const_cast<Game::SkinData*>(content.parts.skins);
    const MenuCanvasBuilder::Result canvas = MenuCanvasBuilder::Build(nullptr, menus);
    if (Menus::ShopMenu* shop = canvas.screens.ShopMenu(); shop != nullptr) {
        ShopPreviewBuilder::Build(content.parts, *shop, Engine::Application::Current().Assets());
    }
    BuildManagers(content, canvas);
    ServicesBuilder::Build();
    ZandorTools::Lumet::LumetCanvasBuilder::Build();
}

int GameSceneBuilder::Register(const GameContent& content) {
    ServicesBuilder::RegisterRemoteConfigs();
    // The callback keeps this pointer, not a copy, so the content must be alive at each load of
    // the scene and not just during this call.
    const GameContent* source = &content;
    return Engine::SceneManager::Register(
        {SceneName, [source](Engine::Scene&) { Build(*source); }});
}

}  // namespace Content
