/*
 * Builds a whole fight scene in code and gives tests the means to drive and inspect it. The
 * constructor fills the asset registry with animator controllers, attacks, styles and a sequence
 * of levels; BuildScene then makes the floor, cameras, menus and managers from them. The fighters
 * do not exist at that point: they are made by the level template, once the level manager loads a
 * level, so fighter helpers need Boot or a similar wait first. Assets and scene meet through
 * shared pointers to the same objects and through controller names, so a test that edits an attack
 * or a config edits what the scene was given. Time moves only in whole frames of kStep seconds.
 */
#include "tests/game/Game/FightSceneTest.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Objects.h"
#include "engine/core/Template.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Game/AttackButton.h"
#include "game/Game/HadoSpawner.h"
#include "game/Game/Hadouken.h"
#include "tests/support/TempDir.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/LevelManager/Levels/PrefabLevel.h"
#include "zandortools/Menus/Body.h"

namespace FightTesting {

namespace {

using B = Engine::HumanBodyBones;

// The constructor registers the controller under this name and BuildFighter looks it up by the
// same name, so both must go through the constant.
constexpr const char* FighterMovesName = "FighterMoves";
constexpr const char* ComboDisplayName = "ComboDisplay";

// --- Templates. They outlive every object built from them, so they are statics.

// A projectile as the fighters' spawners make them: a kinematic trigger ball at chest height in
// front of the spawner, its −up axis turned along the fighter's facing (or, with `backwards`,
// away from it), with its visible part as a child.
void BuildProjectile(Engine::SceneObject& root, bool tornado, bool backwards) {
    root.GetTransform().LocalPosition({0.0f, 1.3f, 0.6f});
    // A turn of -90 degrees about x takes the local down axis (0, -1, 0) to (0, 0, 1), the way a
    // fighter faces; +90 takes it to (0, 0, -1), behind the thrower.
    root.GetTransform().LocalEulerAngles({backwards ? 90.0f : -90.0f, 0.0f, 0.0f});
    auto& body = root.AddComponent<Engine::Rigidbody>();
    // Kinematic and free of gravity, so neither forces nor falling bend the flight; the collider
    // is a trigger and reports overlaps without pushing bodies.
    body.IsKinematic(true);
    body.UseGravity(false);
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.Radius(0.2f);
    trigger.IsTrigger(true);
    Engine::SceneObject& visible = Engine::SceneObject::Create("Projectile", &root.GetTransform());
    auto& projectile = root.AddComponent<Game::Hadouken>();
    // The search goes up the hierarchy, so it relies on the root already hanging below a fighter
    // when the builder runs.
    projectile.fighter = root.GetComponentInParent<Game::Fighter>();
    projectile.speed = 10.0f;
    projectile.projectile = &visible;
    projectile.collider = &trigger;
    projectile.tornado = tornado;
}

const Engine::Template& FireballTemplate() {
    // Built on the first call and kept until the program ends, so the address handed to a spawner
    // stays valid across tests.
    static const Engine::Template instance(
        "Fireball", [](Engine::SceneObject& root) { BuildProjectile(root, false, false); });
    return instance;
}

const Engine::Template& TornadoTemplate() {
    static const Engine::Template instance(
        "Tornado", [](Engine::SceneObject& root) { BuildProjectile(root, true, false); });
    return instance;
}

// Thrown away from the opponent: it meets no one.
const Engine::Template& StrayTemplate() {
    static const Engine::Template instance(
        "Stray", [](Engine::SceneObject& root) { BuildProjectile(root, false, true); });
    return instance;
}

// A trigger volume tagged "Hurtbox" riding on a ragdoll body.
void AddHurtVolume(Engine::Rigidbody& body, Game::Fighter& owner, bool head) {
    // As a child of the ragdoll body, the volume follows that body's motion and not the
    // character's own transform.
    Engine::SceneObject& object =
        Engine::SceneObject::Create(head ? "HeadHurtbox" : "Hurtbox", &body.GetTransform());
    object.Tag(Game::HurtBox::Tag);
    if (head) {
        // Lifted by 0.12 with a radius of 0.14, the sphere reaches from 0.02 below the head body's
        // origin to 0.26 above it.
        object.GetTransform().LocalPosition({0.0f, 0.12f, 0.0f});
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.Radius(0.14f);
        sphere.IsTrigger(true);
    } else {
        auto& box = object.AddComponent<Engine::BoxCollider>();
        // Centred on the chest body and 0.35 deep, so its front face lies 0.175 ahead of the
        // centre. AddShield depends on this number to stay in front.
        box.Size({0.45f, 0.5f, 0.35f});
        box.IsTrigger(true);
    }
    auto& hurtBox = object.AddComponent<Game::HurtBox>();
    hurtBox.fighter = &owner;
    hurtBox.head = head;
}

// Builds in dependency order: the ragdoll needs the skeleton, and the hurt volumes need both the
// ragdoll's bodies and the fighter they report. The opponent is left unset here, because the other
// fighter may not exist yet.
Game::Fighter& BuildFighter(Engine::Transform& levelRoot, const std::string& name, bool ai) {
    Engine::SceneObject& character = Engine::SceneObject::Create(name, &levelRoot);
    // The player stands at z = -1.5 and the computer at z = 1.5, 3 units apart. The half turn
    // about y below makes the computer face -z, towards the player.
    character.GetTransform().Position(
        {0.0f, 0.0f, ai ? FightSceneTest::FighterDistance : -FightSceneTest::FighterDistance});
    character.GetTransform().Rotation(
        glm::angleAxis(ai ? Engine::MathUtil::PI : 0.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    Engine::Skeleton& skeleton = Engine::Skeleton::Build(character);
    auto& animator = character.AddComponent<Engine::Animator>();
    animator.Controller(
        Engine::Application::Current().Assets().Find<Engine::AnimatorController>(FighterMovesName));

    // The ragdoll is a sibling of the character under the level root, not its child. Moving the
    // character does not carry it along through the hierarchy, and a search of the character's
    // children does not find the hurt volumes.
    Engine::SceneObject& ragdollRoot = Engine::SceneObject::Create(name + " Ragdoll", &levelRoot);
    Engine::RagdollController& ragdoll = Engine::RagdollController::Build(ragdollRoot, skeleton);

    auto& fighter = character.AddComponent<Game::Fighter>();
    fighter.ai = ai;
    fighter.ragdoll = &ragdoll;
    // Takes the ragdoll's first child as the hips, so this line depends on the order of the
    // children that Build makes.
    fighter.ragdollHips = &ragdoll.GetTransform().GetChild(0)->Owner();
    fighter.Head = skeleton.GetBoneObject(B::Head);
    // The bodies are dereferenced unchecked, so the ragdoll must have both a chest and a head.
    AddHurtVolume(*ragdoll.GetBody(B::Chest), fighter, false);
    AddHurtVolume(*ragdoll.GetBody(B::Head), fighter, true);

    auto& spawner = character.AddComponent<HadoSpawner>();
    spawner.HadoPrefab = &FireballTemplate();
    spawner.TornadoPrefab = &TornadoTemplate();
    spawner.WeaponsPrefab = &StrayTemplate();
    return fighter;
}

// Every level of the sequence: the player first (hierarchy order), then the computer.
const Engine::Template& FightLevelTemplate() {
    static const Engine::Template instance("FightLevel", [](Engine::SceneObject& root) {
        root.AddComponent<ZandorTools::LevelManager::Levels::PrefabLevel>();
        Game::Fighter& player = BuildFighter(root.GetTransform(), "Player", false);
        Game::Fighter& computer = BuildFighter(root.GetTransform(), "Computer", true);
        // The two can be linked only now that both exist; each needs the other's address.
        player.opponent = &computer;
        computer.opponent = &player;
    });
    return instance;
}

// An attack button: icon, name, background, the tap target, the cooldown bar and the hint.
const Engine::Template& AttackButtonTemplate() {
    static const Engine::Template instance("AttackButton", [](Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>();
        Engine::Transform& parent = root.GetTransform();
        auto& view = root.AddComponent<Game::AttackButton>();
        view.icon = &Engine::UiFactory::CreateImage("Icon", parent);
        view.colorBG = &Engine::UiFactory::CreateImage("Background", parent);
        view.attackName = &Engine::UiFactory::CreateText("Name", parent, "");
        view.button = &Engine::UiFactory::CreateButton("Tap", parent);
        view.slider = &Engine::UiFactory::CreateRect("Cooldown", parent)
                           .Owner()
                           .AddComponent<Engine::Slider>();
        Engine::SceneObject& hint = Engine::UiFactory::CreateRect("Hint", parent).Owner();
        // The hint starts hidden, while the other parts of the button start active.
        hint.SetActive(false);
        view.tutoUi = &hint;
    });
    return instance;
}

// Holds a rect and nothing else: no AttackButton, no tap target and so nothing to press.
const Engine::Template& EmptyButtonTemplate() {
    static const Engine::Template instance("EmptyButton", [](Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>();
    });
    return instance;
}

Engine::Slider& AddSlider(const std::string& name, Engine::Transform& parent) {
    return Engine::UiFactory::CreateRect(name, parent).Owner().AddComponent<Engine::Slider>();
}

Engine::SceneObject& AddPart(const std::string& name, Engine::Transform& parent,
                             bool active = true) {
    Engine::SceneObject& object = Engine::UiFactory::CreateRect(name, parent).Owner();
    object.SetActive(active);
    return object;
}

// Mind the order of the last two numbers: lock fills coolDown and buttonCooldown fills
// moveCoolDown. Kick, for example, gets 0.5 and 1.5.
Game::Attack& MakeAttack(Engine::AssetRegistry& assets, const std::string& name, float damage,
                         float lock, float buttonCooldown) {
    // The registry owns the attack; the fixture and the styles keep only its address.
    auto& attack = assets.Emplace<Game::Attack>(name);
    attack.AttackName = name;
    attack.damageFactor = damage;
    attack.coolDown = lock;
    attack.moveCoolDown = buttonCooldown;
    // The attacks stand still, so that positions in the tests move only when a test says so.
    attack.hMoove = 0.0f;
    attack.hMoveDuration = 0.5f;
    // Must be one of the triggers that the constructor adds to the fighters' controller. The
    // attacks all share it, so the trigger alone does not tell which one was played.
    attack.AnimatorTrigger = "Punch";
    return attack;
}

// A style keeps the given order of attacks and points to shared objects: jab is in both Karate and
// Boxing, so changing it changes both.
Game::FightingStyle& MakeStyle(Engine::AssetRegistry& assets, const std::string& name,
                               std::vector<const Game::Attack*> attacks) {
    auto& style = assets.Emplace<Game::FightingStyle>(name);
    style.StyleName = name;
    style.Attacks = std::move(attacks);
    return style;
}

}  // namespace

const std::vector<std::string>& FightSceneTest::AltNames() {
    static const std::vector<std::string> names{"Mira", "Tomas", "Vela"};
    return names;
}

// The recorders are installed while the reference members are initialised, before BuildScene makes
// any game object, so they are in place for whatever the managers report as they start.
FightSceneTest::FightSceneTest()
    : analytics(Engine::Platform::Install<Engine::RecordingAnalyticsClient>()),
      haptics(Engine::Platform::Install<Engine::RecordingHaptics>()) {
    // RunFor and RunUntil turn seconds into frames with the same kStep, so the clock must advance
    // by exactly that much.
    Clock().FrameStep(kStep);
    Engine::AssetRegistry& assets = app.Assets();

    auto& moves = assets.Emplace<Engine::AnimatorController>(FighterMovesName);
    // An attack with a new AnimatorTrigger needs its trigger added to this list.
    for (const char* trigger : {"Hurt", "Punch"}) {
        moves.AddTrigger(trigger);
    }
    auto& combo = assets.Emplace<Engine::AnimatorController>(ComboDisplayName);
    for (const char* trigger : {"Hit", "End"}) {
        combo.AddTrigger(trigger);
    }

    // Attacks come first, since the styles below store their addresses.
    jab = &MakeAttack(assets, "Jab", 1.0f, 0.5f, 1.0f);
    kick = &MakeAttack(assets, "Kick", 2.0f, 0.5f, 1.5f);
    uppercut = &MakeAttack(assets, "Uppercut", 3.0f, 0.8f, 2.0f);
    sweep = &MakeAttack(assets, "Sweep", 1.5f, 0.6f, 1.2f);
    computerJab = &MakeAttack(assets, "ComputerJab", 1.0f, 0.5f, 1.0f);
    karate = &MakeStyle(assets, "Karate", {jab, kick, uppercut, sweep});
    boxing = &MakeStyle(assets, "Boxing", {jab, kick});
    wrestling = &MakeStyle(assets, "Wrestling", {sweep, uppercut});
    // Fury and Guard hold one attack each; BuildManagers offers them as power-ups and keeps them
    // out of the list of fighting styles.
    fury = &MakeStyle(assets, "Fury", {uppercut});
    guard = &MakeStyle(assets, "Guard", {sweep});

    sequence = &assets.Emplace<LevelSequenceByWorld>();
    for (int i = 0; i < LevelCount; ++i) {
        const std::string id = "L" + std::to_string(i);
        auto& config = assets.Emplace<Game::LevelConfig>("Config" + id);
        // A separate object from jab with the same numbers, so a test can retune one side's attack
        // without touching the other's.
        config.opponentAttacks = {computerJab};
        config.AltOpponentNames = AltNames();
        // Both configs and levelData are filled in level order, so the same index gives a level
        // and its tuning.
        configs.push_back(&config);
        // The levels share one template and differ only in id and config.
        auto& level = assets.Emplace<ZandorTools::LevelManager::PrefabLevelData>(
            id, &FightLevelTemplate(), &config);
        level.Name(id);
        levelData.push_back(&level);
        // With 12 levels in worlds of 4, a world is opened at i = 0, 4 and 8. Index 0 opens the
        // first, which is what makes the call to back() below valid.
        if (i % WorldSize == 0) {
            sequence->m_worlds.emplace_back().worldName = "World" + std::to_string(i / WorldSize);
        }
        sequence->m_worlds.back().m_levels.push_back(&level);
    }
    Game::LevelConfig& tutorial = *configs[TutorialLevel];
    tutorial.tuto = true;
    tutorial.tutoButtonIndex = 1;
    tutorial.playerAttacks = {jab, kick, uppercut};
    // Index 5 is the second level of World1 and index 7 its last.
    configs[NewStyleLevel]->newStyle = true;
    configs[BossLevel]->boss = true;
}

// The type_identity_t in the signature keeps T out of deduction from the callback: callers name
// the screen type, and a plain lambda then converts to the std::function. An empty callback leaves
// the screen without parts.
template <class T>
T& FightSceneTest::AddScreen(
    Engine::Transform& canvas, const std::string& name,
    const std::type_identity_t<std::function<void(T&, Engine::Transform&)>>& parts) {
    Engine::RectTransform& rect = Engine::UiFactory::CreateRect(name, canvas);
    Engine::UiFactory::Stretch(rect);
    // The parts are in place before the screen's creation hook runs.
    rect.Owner().SetActive(false);
    // The screen component sits on the outer object and its parts go under this inner one, so the
    // alpha group here covers them all.
    Engine::RectTransform& content = Engine::UiFactory::CreateRect("Body", rect.GetTransform());
    Engine::UiFactory::Stretch(content);
    auto& group = content.Owner().AddComponent<Engine::AlphaGroup>();
    auto& body = content.Owner().AddComponent<ZandorTools::Menus::Body>();
    body.rectTransform = content;
    body.canvasGroup = group;
    T& menu = rect.Owner().AddComponent<T>();
    menu.body = body;
    if (parts) {
        parts(menu, content.GetTransform());
    }
    rect.Owner().SetActive(true);
    return menu;
}

void FightSceneTest::BuildCameras() {
    Engine::SceneObject& rigObject = Engine::SceneObject::Create("FightCam");
    // Level with z = 0, the midpoint between the fighters, and 12 units out along x, so it stands
    // to their side.
    auto& gameplay = AddCamera("GameplayCam", {12.0f, 1.7f, 0.0f});
    gameplay.GetTransform().SetParent(&rigObject.GetTransform(), true);
    // This camera and the next stay outside the rig, so moving the rig does not move them.
    AddCamera("BossCam", {7.5f, 0.6f, -3.0f});
    AddCamera("FinishCam", {5.5f, 2.6f, 3.5f});
    auto& rigCam = rigObject.AddComponent<Game::FightCam>();
    rigCam.gameplayCam = &gameplay;
    fightCam = rigCam;
}

void FightSceneTest::BuildMenus() {
    Engine::Transform& canvas = Engine::UiFactory::CreateCanvas("MenuCanvas").GetTransform();
    const auto* comboController = app.Assets().Find<Engine::AnimatorController>(ComboDisplayName);

    splash = AddScreen<Menus::SplashScreen>(canvas, "SplashScreen");
    blackScreen = AddScreen<Menus::BlackScreen>(canvas, "BlackScreen");
    // Kept in a local, as the fixture has no field for this screen; tests reach it only through
    // the menu list.
    auto& chestRoom = AddScreen<Menus::ChestRoomMenu>(canvas, "ChestRoomMenu");
    currency = AddScreen<Menus::Currency>(
        canvas, "Currency", [](Menus::Currency& screen, Engine::Transform& parts) {
            screen.currencyText = &Engine::UiFactory::CreateText("Amount", parts, "");
        });
    // Capturing by reference is sound because AddScreen calls the function before it returns,
    // while comboController is still in scope.
    gameUI = AddScreen<Menus::GameUI>(
        canvas, "GameUI", [&](Menus::GameUI& screen, Engine::Transform& parts) {
            screen.currentLevelText = &Engine::UiFactory::CreateText("Level", parts, "");
            screen.opponentName = &Engine::UiFactory::CreateText("Opponent", parts, "");
            screen.powerUps = &Engine::UiFactory::CreateText("PowerUps", parts, "");
            screen.restartButton = &Engine::UiFactory::CreateButton("Restart", parts);
            screen.tutoBG = &AddPart("TutoBG", parts, false);
            Engine::SceneObject& inputs = AddPart("Inputs", parts);
            screen.inputs = &inputs;
            // Nested in Inputs, so hiding Inputs hides the fight inputs as well.
            screen.fightInputs = &AddPart("FightInputs", inputs.GetTransform());
            screen.PlayerSlider = &AddSlider("PlayerHealth", parts);
            screen.OpponentSlider = &AddSlider("OpponentHealth", parts);
            screen.combotext = &Engine::UiFactory::CreateText("Combo", parts, "");
            auto& display = AddPart("ComboAnimator", parts).AddComponent<Engine::Animator>();
            display.Controller(comboController);
            screen.ComboAnimator = &display;
            screen.newStyle = &AddPart("NewStyle", parts);
        });
    homeScreen = AddScreen<Menus::HomeScreenMenu>(
        canvas, "HomeScreenMenu", [](Menus::HomeScreenMenu& screen, Engine::Transform& parts) {
            screen.goButton = &Engine::UiFactory::CreateButton("Go", parts);
            screen.worldNumber = &Engine::UiFactory::CreateText("WorldNumber", parts, "");
            screen.worldName = &Engine::UiFactory::CreateText("WorldName", parts, "");
            screen.popupWorld = &AddPart("PopupWorld", parts, false);
        });
    looseMenu = AddScreen<Menus::LooseMenu>(
        canvas, "LooseMenu", [](Menus::LooseMenu& screen, Engine::Transform& parts) {
            screen.retryBtn = &Engine::UiFactory::CreateButton("Retry", parts);
        });
    settingsMenu = AddScreen<Menus::SettingsMenu>(canvas, "SettingsMenu");
    startMenu = AddScreen<Menus::StartMenu>(
        canvas, "StartMenu", [](Menus::StartMenu& screen, Engine::Transform& parts) {
            screen.bossFightSign = &AddPart("BossFightSign", parts, false);
            screen.tapToStart = &Engine::UiFactory::CreateButton("TapToStart", parts);
            screen.styleSelection = &AddPart("StyleSelection", parts, false);
        });
    winMenu = AddScreen<Menus::WinMenu>(
        canvas, "WinMenu", [](Menus::WinMenu& screen, Engine::Transform& parts) {
            screen.currentLevelText = &Engine::UiFactory::CreateText("Level", parts, "");
            screen.nextButton = &Engine::UiFactory::CreateButton("Next", parts);
        });

    auto list = std::make_unique<Menus::MenuList>();
    list->splashScreen = splash;
    list->blackScreen = blackScreen;
    list->chestRoomMenu = chestRoom;
    list->currency = currency;
    list->gameUI = gameUI;
    list->homeScreenMenu = homeScreen;
    list->looseMenu = looseMenu;
    list->settingsMenu = settingsMenu;
    list->startMenu = startMenu;
    list->winMenu = winMenu;
    // The screens have no transitions of their own and the manager no defaults: every show and
    // hide is immediate.
    auto& menus = canvas.Owner().AddComponent<ZandorTools::Menus::MenuManager>();
    // Ownership moves to the manager and the local is null afterwards, so the slots have to be
    // filled before this line.
    menus.menuList = std::move(list);
}

void FightSceneTest::BuildManagers() {
    Engine::SceneObject& object = Engine::SceneObject::Create("GameManager");
    // Inactive while it is wired, so that no creation hook runs on a manager whose fields are
    // still empty.
    object.SetActive(false);
    auto& levels = object.AddComponent<ZandorTools::LevelManager::LevelManager>();
    levels.LevelSequence(sequence);
    auto& game = object.AddComponent<Game::GameManager>();
    // The order differs on purpose from the master list below, where Karate comes first, so a
    // mix-up of the two lists shows. Wrestling is absent here and remains to be won.
    game.defaultFightingStyles = {boxing, karate};
    game.allFightingStyles = {karate, boxing, wrestling};
    game.allPowerups = {fury, guard};
    auto& input = object.AddComponent<Game::FightInput>();
    input.AttackButtonPrefab = &AttackButtonTemplate();
    input.EmptyButtonPrefab = &EmptyButtonTemplate();
    object.AddComponent<ZandorTools::Chestroom::ChestroomManager>();
    // The hooks run from here on, when the four managers are all present and configured.
    object.SetActive(true);
    levelManager = levels;
    gameManager = game;
    fightInput = input;
}

// The managers come last, so the cameras and menus already exist when the managers' hooks run.
void FightSceneTest::BuildScene() {
    // The floor of the arena.
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0, where the fighters
    // stand.
    ground.GetTransform().Position({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Engine::BoxCollider>().Size({20.0f, 1.0f, 120.0f});
    BuildCameras();
    BuildMenus();
    BuildManagers();
}

void FightSceneTest::Boot() {
    BuildScene();
    // Five seconds are at most 250 frames of 0.02.
    ASSERT_TRUE(RunUntil([this] { return LoadCount() > 0; }, 5.0)) << "no level was loaded";
}

// Calls the input component directly, without a tap on the menu, so BuildScene must have run.
void FightSceneTest::StartFight(const Game::FightingStyle* style) {
    Input().StartGame(style);
}

void FightSceneTest::BootIntoFight() {
    Boot();
    // Has to come after Boot, since there is no computer before a level is loaded, and before
    // StartFight, so that the fight begins with nothing for it to attack with.
    QuietComputer();
    StartFight(karate);
    ASSERT_TRUE(Flow().Running());
}

// Empties the list of the current fighter only and does nothing when there is none. The config is
// untouched, and the next level brings a new computer that must be quieted again.
void FightSceneTest::QuietComputer() {
    if (Game::Fighter* computer = Computer(); computer != nullptr) {
        computer->availableAttacks.clear();
    }
}

void FightSceneTest::RunFor(double seconds) {
    // Rounds to the nearest frame, so 0.5 seconds give 25 frames even if the division lands just
    // under 25. Less than half a step runs no frame at all.
    Frames(static_cast<int>(std::lround(seconds / kStep)));
}

// The condition is tested before each frame, so one that already holds costs no time.
bool FightSceneTest::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / kStep));
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    // One more look, for a condition that the last frame made true.
    return done();
}

void FightSceneTest::WriteSave(const std::string& json) const {
    // The text is written unchecked, so a test can also plant a file that does not parse.
    TestSupport::TempDir::WriteFile(SavePath(), json);
}

nlohmann::json FightSceneTest::SavedFile() const {
    const std::string text = TestSupport::TempDir::ReadFile(SavePath());
    // With exceptions switched off, a failed parse gives a discarded value, which is replaced here
    // by a null one. Empty text counts as a failure too.
    return nlohmann::json::parse(text, nullptr, false).is_discarded() ? nlohmann::json()
                                                                      : nlohmann::json::parse(text);
}

Game::HurtBox* FightSceneTest::HurtVolume(Game::Fighter& fighter, bool head) {
    Engine::RagdollController* body = fighter.ragdoll.Get();
    if (body == nullptr) {
        return nullptr;
    }
    for (Game::HurtBox* volume : body->Owner().GetComponentsInChildren<Game::HurtBox>(true)) {
        // A shield has head false as well, so without the second test it could be returned as the
        // chest volume.
        if (volume->head == head && !volume->shield) {
            return volume;
        }
    }
    return nullptr;
}

void FightSceneTest::PlaceAt(Game::Fighter& fighter, float z) {
    // Reads the whole position first so that x and y survive the change of z.
    glm::vec3 position = fighter.GetTransform().Position();
    position.z = z;
    fighter.GetTransform().Position(position);
}

Game::HitBox& FightSceneTest::AddHitVolume(Game::Fighter& attacker, float knockBack,
                                           bool knockDown) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Hitbox");
    // Parked far below the floor, and at the scene root, so it touches no one and does not follow
    // the attacker.
    object.GetTransform().Position({0.0f, -40.0f, 0.0f});
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.IsKinematic(true);
    body.UseGravity(false);
    auto& sphere = object.AddComponent<Engine::SphereCollider>();
    // Small enough to hit one volume at a time: centred on a shield 0.35 ahead of the chest it
    // spans 0.30 to 0.40 and stays clear of the body volume, which ends at 0.175.
    sphere.Radius(0.05f);
    sphere.IsTrigger(true);
    auto& volume = object.AddComponent<Game::HitBox>();
    volume.fighter = &attacker;
    volume.knockBack = knockBack;
    volume.knockDown = knockDown;
    return volume;
}

Game::HurtBox& FightSceneTest::AddShield(Game::Fighter& fighter) {
    Engine::SceneObject& object =
        Engine::SceneObject::Create("Shield", &ChestOf(fighter).GetTransform());
    object.Tag(Game::HurtBox::Tag);
    // The chest body's +z is the fighter's facing.
    object.GetTransform().LocalPosition({0.0f, 0.0f, 0.35f});
    auto& box = object.AddComponent<Engine::BoxCollider>();
    // Only 0.05 thick, so it fills 0.325 to 0.375 ahead of the chest, and wider and taller than
    // the chest box behind it.
    box.Size({0.6f, 0.7f, 0.05f});
    box.IsTrigger(true);
    auto& shield = object.AddComponent<Game::HurtBox>();
    shield.fighter = &fighter;
    shield.shield = true;
    return shield;
}

Engine::Rigidbody& FightSceneTest::ChestOf(Game::Fighter& fighter) {
    return *fighter.ragdoll->GetBody(B::Chest);
}

HadoSpawner& FightSceneTest::Spawner(Game::Fighter& fighter) {
    return *fighter.Owner().GetComponent<HadoSpawner>();
}

void FightSceneTest::MoveTo(Engine::Component& volume, glm::vec3 position) {
    volume.GetTransform().Position(position);
}

int FightSceneTest::CountEvents(const std::string& description) const {
    int count = 0;
    for (const std::string& sent : analytics.Descriptions()) {
        // Counts exact matches only; a description never sent gives 0.
        count += sent == description ? 1 : 0;
    }
    return count;
}

std::vector<Engine::AnalyticsEvent> FightSceneTest::DesignEvents(const std::string& name) const {
    // Returns copies, so events recorded later do not appear in a list already taken.
    std::vector<Engine::AnalyticsEvent> found;
    for (const Engine::AnalyticsEvent& event : analytics.Events()) {
        if (event.kind == Engine::AnalyticsEvent::Kind::Design && event.name == name) {
            found.push_back(event);
        }
    }
    return found;
}

}  // namespace FightTesting
