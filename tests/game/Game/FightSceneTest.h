#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/RecordingHaptics.h"
#include "game/Game/Attack.h"
#include "game/Game/FightCam.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/HitBox.h"
#include "game/Game/HurtBox.h"
#include "game/Game/LevelConfig.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "tests/game/Game/ScratchDataDirectory.h"
#include "tests/zandortools/CameraManager/CameraManagerTestSupport.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/PrefabLevelData.h"
#include "zandortools/Menus/MenuManager.h"

class HadoSpawner;
namespace Engine {
class Rigidbody;
}

namespace FightTesting {

// A fight scene built by hand from the game classes, on the manual clock:
//  - the camera rig (camera manager with "GameplayCam" under the FightCam rig, "BossCam",
//    "FinishCam");
//  - the menu canvas: a MenuManager with the game's MenuList and the screens the fight flow
//    uses, each with the few parts the flow touches;
//  - the managers object: LevelManager, GameManager, FightInput and ChestroomManager;
//  - a LevelSequenceByWorld of LevelCount template-object levels in worlds of WorldSize, whose
//    template builds two fighters (skeleton, animator, ragdoll, chest and head hurt volumes,
//    projectile spawner) facing each other at z = ∓FighterDistance;
//  - the analytics client and the haptics replaced by recording ones, and the data directory
//    pointed at a scratch folder.
//
// Every frame advances kStep seconds of real time, and (at time scale 1) runs exactly one
// physics step. The assets (attacks, styles, level tuning) are made in the constructor and may
// be changed by a test before BuildScene(); writing a save file with WriteSave() before it
// plays a returning player.
class FightSceneTest : protected ScratchDataDirectory,
                       public CameraManagerTesting::CameraManagerTest {
public:
    using LevelSequenceByWorld =
        ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;

    static constexpr double kStep = 0.02;
    static constexpr int LevelCount = 12;
    static constexpr int WorldSize = 4;
    static constexpr float FighterDistance = 1.5f;
    // Levels with a tuning of their own. Every level's computer attacks with ComputerJab and
    // takes the alternative names; the rest of each LevelConfig keeps its defaults.
    static constexpr int TutorialLevel = 0;
    static constexpr int NewStyleLevel = 5;
    static constexpr int BossLevel = 7;
    // The names every level's opponent takes from level index 16 on.
    static const std::vector<std::string>& AltNames();

protected:
    FightSceneTest();

    // --- Building and running.
    // Builds the scene; its start hooks run with the next frame.
    void BuildScene();
    // BuildScene, then frames until the first level has loaded (the splash is over).
    void Boot();
    // The player picks `style` on the start menu (what the style buttons do).
    void StartFight(const Game::FightingStyle* style);
    // Boot and StartFight with the Karate style, and the computer kept from attacking.
    void BootIntoFight();
    void RunFor(double seconds);
    // Frames until `done` holds, at most `maxSeconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    // The computer never attacks (its attack list is emptied).
    void QuietComputer();

    // --- The save file.
    std::filesystem::path SavePath() const { return dataDir / "GameSave.save"; }
    void WriteSave(const std::string& json) const;
    // The save file as it is on disk; null when there is none or it does not parse.
    nlohmann::json SavedFile() const;

    // --- The scene.
    Game::GameManager& Flow() { return *gameManager.Get(); }
    Game::FightInput& Input() { return *fightInput.Get(); }
    Game::FightCam& Cam() { return *fightCam.Get(); }
    ZandorTools::LevelManager::LevelManager& Levels() { return *levelManager.Get(); }
    // The fighters of the level loaded last; null before the first load.
    Game::Fighter* Player() { return Input().playerFighter.Get(); }
    Game::Fighter* Computer() { return Input().enemyFighter.Get(); }
    // The fighter's hurt volume (head or chest).
    static Game::HurtBox* HurtVolume(Game::Fighter& fighter, bool head);
    // The number of level loads requested so far.
    int LoadCount() { return Levels().LoadedLevelDataCount(); }
    // The z of a fighter (its own, moved transform).
    static float Z(const Game::Fighter& fighter) { return fighter.GetTransform().Position().z; }
    static void PlaceAt(Game::Fighter& fighter, float z);

    // A shield volume on the fighter's chest, in front of its body volume.
    static Game::HurtBox& AddShield(Game::Fighter& fighter);
    static Engine::Rigidbody& ChestOf(Game::Fighter& fighter);
    static HadoSpawner& Spawner(Game::Fighter& fighter);

    // A hit volume of `attacker`, out of everyone's reach until MoveTo puts it somewhere.
    Game::HitBox& AddHitVolume(Game::Fighter& attacker, float knockBack = 1.0f,
                               bool knockDown = false);
    // Moves a stand-alone volume to `position`; its trigger contacts come with the next step.
    static void MoveTo(Engine::Component& volume, glm::vec3 position);
    static glm::vec3 PositionOf(const Engine::Component& component) {
        return component.GetTransform().Position();
    }

    // --- Recorded platform traffic.
    std::vector<std::string> AnalyticsDescriptions() const { return analytics.Descriptions(); }
    int CountEvents(const std::string& description) const;
    // The design events named `name`, in order.
    std::vector<Engine::AnalyticsEvent> DesignEvents(const std::string& name) const;
    size_t Haptics(Engine::HapticTypes type) const { return haptics.Count(type); }

    Engine::RecordingAnalyticsClient& analytics;
    Engine::RecordingHaptics& haptics;

    // --- Assets (owned by the asset registry).
    Game::Attack* jab = nullptr;
    Game::Attack* kick = nullptr;
    Game::Attack* uppercut = nullptr;
    Game::Attack* sweep = nullptr;
    Game::Attack* computerJab = nullptr;
    // Styles in master-list order: Karate (4 attacks), Boxing (2), Wrestling (2). New players
    // own Boxing and Karate, in that order.
    Game::FightingStyle* karate = nullptr;
    Game::FightingStyle* boxing = nullptr;
    Game::FightingStyle* wrestling = nullptr;
    Game::FightingStyle* fury = nullptr;
    Game::FightingStyle* guard = nullptr;
    std::vector<Game::LevelConfig*> configs;
    std::vector<ZandorTools::LevelManager::PrefabLevelData*> levelData;
    LevelSequenceByWorld* sequence = nullptr;

    // --- Scene objects (valid once BuildScene ran).
    Engine::Ref<ZandorTools::LevelManager::LevelManager> levelManager;
    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<Game::FightInput> fightInput;
    Engine::Ref<Game::FightCam> fightCam;
    Engine::Ref<Menus::GameUI> gameUI;
    Engine::Ref<Menus::StartMenu> startMenu;
    Engine::Ref<Menus::HomeScreenMenu> homeScreen;
    Engine::Ref<Menus::WinMenu> winMenu;
    Engine::Ref<Menus::LooseMenu> looseMenu;
    Engine::Ref<Menus::Currency> currency;
    Engine::Ref<Menus::SettingsMenu> settingsMenu;
    Engine::Ref<Menus::SplashScreen> splash;
    Engine::Ref<Menus::BlackScreen> blackScreen;

private:
    template <class T>
    T& AddScreen(
        Engine::Transform& canvas, const std::string& name,
        const std::type_identity_t<std::function<void(T&, Engine::Transform&)>>& parts = {});
    void BuildCameras();
    void BuildMenus();
    void BuildManagers();
};

}  // namespace FightTesting
