/*
 * Runs the player's side of a fight and reports on it. Begin reads the active level's config and
 * opens the home screen, the start menu or, after a revive, the fight itself through StartGame,
 * which rebuilds the attack buttons. A tap goes through Attack to the fighter, or into buffer
 * while its button is cooling down. StartCooldown counts a performed attack and runs Cooldown on
 * the button, which later unlocks it and fires a buffered attack. Begin has to come before
 * StartGame, which relies on the tuto and config it sets.
 */
#include "game/Game/FightInput.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/CustomFields.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightEvents.h"
#include "game/Game/Fighter.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/GameUI.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/LevelManager/LevelData.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"
#include "zandortools/Menus/MenuManager.h"

namespace Game {

namespace {

using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
using ZandorTools::LevelManager::Levels::LevelSequences::World;

Menus::MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
}

// Does nothing when the manager or the named camera is not found, so callers need no check.
void TransitionTo(const char* cameraName) {
    auto* manager = ZandorTools::CameraManager::CameraManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (auto* camera = manager->GetManagedCamera(cameraName); camera != nullptr) {
        camera->Transition();
    }
}

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(active);
    }
}

}  // namespace

void FightInput::Start() {
    if (Menus::MenuList* screens = Screens(); screens != nullptr) {
        gameUI = screens->gameUI;
    }
}

void FightInput::Begin() {
    GameManager* game = GameManager::Instance();
    auto* levels = ZandorTools::LevelManager::LevelManager::Instance();
    const auto* active = levels != nullptr ? levels->ActiveLevelData() : nullptr;
    config = active != nullptr ? active->ConfigAs<LevelConfig>() : nullptr;
    Menus::MenuList* screens = Screens();
    if (screens != nullptr) {
        gameUI = screens->gameUI;
    }
    // Returning here leaves launch untouched, so the next Begin that finds a config still counts
    // as the first.
    if (config == nullptr || game == nullptr) {
        Engine::Log::Error("FightInput: the active level has no fight tuning");
        return;
    }
    // The tutorial needs both the level's flag and exactly one available style; a player with two
    // styles gets the same level as a normal fight.
    tuto = config->tuto && game->AvailableStyles().size() == 1;
    Menus::StartMenu* startMenu = screens != nullptr ? screens->StartMenu() : nullptr;
    if (startMenu != nullptr) {
        SetActive(startMenu->bossFightSign, config->boss);
    }
    Menus::GameUI* overlay = gameUI.Get();
    if (overlay != nullptr) {
        overlay->SetOpponentNameText(config->opponentName);
    }
    attackButtons.clear();
    const bool first = launch;
    launch = false;
    levelIndex = game->PlayerLevel();
    sequence =
        levels != nullptr ? dynamic_cast<LevelSequenceByWorld*>(levels->LevelSequence()) : nullptr;
    World* world = sequence != nullptr ? sequence->GetWorld(levelIndex) : nullptr;
    if (world != nullptr) {
        // A world whose skybox is null or of another type leaves the current sky in place.
        if (const auto* sky = dynamic_cast<const Engine::Skybox*>(world->skybox); sky != nullptr) {
            Engine::RenderSettings::Get().Sky(*sky);
        }
    }
    // From AltNamesFromLevel on, a new name is due every 12 levels. Index 16 gives k = 1 and the
    // first alternative, 27 still gives 1, and 28 gives k = 2 and the second. When the list is too
    // short, the opponentName set above stays.
    if (levelIndex >= AltNamesFromLevel) {
        const int k = (levelIndex - 4) / 12;
        if (k >= 1 && static_cast<int>(config->AltOpponentNames.size()) >= k &&
            overlay != nullptr) {
            overlay->SetOpponentNameText(config->AltOpponentNames[static_cast<size_t>(k - 1)]);
        }
    }
    // The first Begin asks for the home screen. Later ones do so only at local index 0 of a world,
    // and not when the game was restarted.
    bool home = first;
    if (sequence != nullptr && world != nullptr) {
        const int folded = sequence->GetLoopIndex(levelIndex);
        home = world->LocalIndex(folded) != 0 ? first : (first || !game->restarted);
    }
    // The home screen wins over a revive, but levels below 4 never show it. A revived player skips
    // the start menu and goes on with the style already chosen.
    if (home && levelIndex >= 4 && screens != nullptr && screens->HomeScreenMenu() != nullptr) {
        screens->HomeScreenMenu()->Show();
    } else if (revived) {
        StartGame(currentStyle);
    } else if (startMenu != nullptr) {
        startMenu->Show();
    }
    if (tuto && overlay != nullptr) {
        overlay->ShowTuto(true);
    }
    if (overlay != nullptr) {
        combotext = overlay->combotext;
        ComboAnimator = overlay->ComboAnimator;
    }
    ListenToSkins();
}

// Runs at every Begin: the listeners are added once, but the equipped skins are applied each time,
// since a level's player has to be dressed anew. With no skinData it returns before
// listeningToSkins_ is set, so a later call can still subscribe.
void FightInput::ListenToSkins() {
    if (skinData == nullptr) {
        return;
    }
    for (SkinDataObject* item : skinData->allSkins()) {
        if (item == nullptr) {
            continue;
        }
        // Listening once per run is enough: the same fight input dresses every level's player.
        if (!listeningToSkins_) {
            item->OnEquipped().AddListener(this, &FightInput::OnSkinEquipped);
            item->OnUnequipped().AddListener(this, &FightInput::OnSkinUnequipped);
        }
        if (item->Equipped()) {
            OnSkinEquipped(*item);
        }
    }
    // Set only after the loop; setting it inside would leave the items after the first without
    // listeners.
    listeningToSkins_ = true;
}

// Builds the button panel for the given style and starts the fight, except in the tutorial, where
// the first accepted attack starts it. A null style gives no attacks, so outside the tutorial the
// panel holds only empty buttons.
void FightInput::StartGame(const FightingStyle* style) {
    // Both counts restart here, after a revive too, so a report covers only the play since the
    // latest StartGame.
    AttemptedAttackCounts = {};
    PerformedAttackCounts = {};
    currentStyle = style;
    Menus::GameUI* overlay = gameUI.Get();
    Engine::SceneObject* panel = overlay != nullptr ? overlay->fightInputs.Get() : nullptr;
    if (panel != nullptr) {
        Engine::Transform& panelTransform = panel->GetTransform();
        // Counts down from the last child, so the indices still to be visited stay valid while
        // children are removed.
        for (size_t i = panelTransform.ChildCount(); i > 0; --i) {
            Engine::DestroyImmediate(panelTransform.GetChild(i - 1)->Owner());
        }
    }
    attackButtons.clear();
    static const std::vector<const Game::Attack*> none;
    // The tutorial takes its attacks from the level's config, not from the style. The static empty
    // vector gives the reference something to bind to when there is no style.
    const std::vector<const Game::Attack*>& attacks =
        tuto && config != nullptr ? config->playerAttacks
                                  : (style != nullptr ? style->Attacks : none);
    for (int i = 0; i < ButtonCount; ++i) {
        if (panel == nullptr) {
            break;
        }
        if (static_cast<size_t>(i) < attacks.size() && AttackButtonPrefab != nullptr) {
            Engine::SceneObject& created = AttackButtonPrefab->Instantiate(&panel->GetTransform());
            AttackButton* button = created.GetComponent<AttackButton>();
            if (button == nullptr) {
                Engine::Log::Error("FightInput: the attack button template has no AttackButton");
                continue;
            }
            button->Initialize(attacks[static_cast<size_t>(i)],
                               tuto && config != nullptr && i == config->tutoButtonIndex);
            // The attempt is counted before Attack decides, so a tap that is only buffered counts
            // too. When Cooldown later fires the buffered attack, it calls Attack directly and the
            // tap is not counted twice.
            button->OnDown.AddListener([this, i] {
                ++AttemptedAttackCounts[static_cast<size_t>(i)];
                Attack(i);
            });
            // Created hidden; DisplayButtons below reveals those that may be used now.
            button->Owner().SetActive(false);
            attackButtons.emplace_back(button);
        } else if (EmptyButtonPrefab != nullptr) {
            EmptyButtonPrefab->Instantiate(&panel->GetTransform());
        }
    }
    DisplayButtons();
    // In the tutorial both the camera move and the game start are held back here; Attack starts
    // the game later.
    if (!tuto) {
        TransitionTo("GameplayCam");
        if (GameManager* game = GameManager::Instance(); game != nullptr) {
            game->StartGame();
        }
    }
    if (Menus::MenuList* screens = Screens();
        screens != nullptr && screens->StartMenu() != nullptr) {
        screens->StartMenu()->EnterGame();
    }
}

// Only reveals buttons and never hides one, so it can be called again when the tutorial ends to
// add the rest.
void FightInput::DisplayButtons() {
    for (size_t i = 0; i < attackButtons.size(); ++i) {
        AttackButton* button = attackButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        const bool shown =
            !tuto || (config != nullptr && static_cast<int>(i) == config->tutoButtonIndex);
        if (shown) {
            button->Owner().SetActive(true);
        }
    }
}

void FightInput::Attack(int index) {
    if (index < 0 || static_cast<size_t>(index) >= attackButtons.size()) {
        return;
    }
    AttackButton* button = attackButtons[static_cast<size_t>(index)].Get();
    if (button == nullptr) {
        return;
    }
    if (button->interactable) {
        if (tuto) {
            if (GameManager* game = GameManager::Instance(); game != nullptr) {
                game->StartGame();
            }
        }
        if (Fighter* player = playerFighter.Get(); player != nullptr) {
            player->PerformAttack(index);
        }
    } else {
        // There is a single slot, so a later request replaces an earlier one. After requests for 1
        // and then 2, both cooling down, the end of button 1's cooldown does nothing and the end
        // of button 2's fires attack 2.
        buffer = index;
    }
}

void FightInput::StartCooldown(int index, float duration) {
    if (index < 0 || index >= ButtonCount) {
        return;
    }
    // Counted before the button is looked up, so an attack without a live button is still in the
    // report. The check above keeps the index inside the counter array.
    ++PerformedAttackCounts[static_cast<size_t>(index)];
    if (static_cast<size_t>(index) >= attackButtons.size()) {
        return;
    }
    AttackButton* button = attackButtons[static_cast<size_t>(index)].Get();
    if (button == nullptr) {
        return;
    }
    // The routine runs on the button, so it ends with the button when the next fight rebuilds
    // the panel.
    button->StartRoutine(Cooldown(index, button->slider, duration));
}

// Locks the button, lets its bar run down and unlocks it. The first cooldown of a tutorial also
// ends the tutorial: hints and overlay go, and the other buttons appear.
Engine::Routine FightInput::Cooldown(int index, Engine::Ref<Engine::Slider> slider,
                                     float duration) {
    if (tuto) {
        // Must be cleared before DisplayButtons, which would otherwise still show the tutorial
        // button alone.
        tuto = false;
        for (auto& entry : attackButtons) {
            if (AttackButton* button = entry.Get(); button != nullptr) {
                SetActive(button->tutoUi, false);
            }
        }
        if (Menus::GameUI* overlay = gameUI.Get(); overlay != nullptr) {
            overlay->ShowTuto(false);
        }
        DisplayButtons();
    }
    if (Menus::GameUI* overlay = gameUI.Get(); overlay != nullptr) {
        SetActive(overlay->newStyle, false);
    }
    // Kept as a Ref and read again after the wait, because the button may be destroyed in the
    // meantime.
    Engine::Ref<AttackButton> button = attackButtons[static_cast<size_t>(index)];
    float timer = 0.0f;
    if (AttackButton* target = button.Get(); target != nullptr) {
        target->interactable = false;
        if (Engine::Button* uiButton = target->button.Get(); uiButton != nullptr) {
            uiButton->Interactable(false);
        }
    }
    // With a duration of 2, the bar stands at 1 - 0.5 / 2 = 0.75 after half a second. A duration
    // of 0 skips the loop, and with it the division. The last frame can overshoot to slightly
    // below 0, which the Value(0) after the loop corrects.
    while (timer < duration) {
        timer += Engine::Time::DeltaTime();
        if (Engine::Slider* bar = slider.Get(); bar != nullptr) {
            bar->Value(1.0f - timer / duration);
        }
        co_await Engine::NextFrame{};
    }
    const GameManager* game = GameManager::Instance();
    AttackButton* target = button.Get();
    // Once the fight is no longer running, the button stays locked and a buffered attack is not
    // fired.
    if (target == nullptr || game == nullptr || !game->Running()) {
        co_return;
    }
    // Has to precede the buffered Attack below, which would otherwise find the button locked and
    // put the request back into the buffer.
    target->interactable = true;
    if (Engine::Button* uiButton = target->button.Get(); uiButton != nullptr) {
        uiButton->Interactable(true);
    }
    if (Engine::Slider* bar = slider.Get(); bar != nullptr) {
        bar->Value(0.0f);
    }
    if (buffer == index) {
        // Emptied first, so one buffered request leads to one attack and not to another after each
        // cooldown.
        buffer = -1;
        Attack(index);
    }
}

void FightInput::UpdateCombo(int count) {
    // Raised before the label and animator are looked up, so listeners hear of the combo even
    // without an overlay.
    FightEvents::ComboShown().Invoke(count);
    if (Engine::Text* label = combotext.Get(); label != nullptr) {
        label->SetText(std::to_string(count) + " 连击!");
    }
    if (Engine::Animator* display = ComboAnimator.Get(); display != nullptr) {
        display->SetTrigger("Hit");
    }
}

void FightInput::EndCombo() {
    if (Engine::Animator* display = ComboAnimator.Get(); display != nullptr) {
        display->SetTrigger("End");
    }
}

// Makes the next Begin resume with currentStyle and remembers the enemy's remaining health.
// Without an enemy fighter, savedEnemyHp keeps its earlier value.
void FightInput::Revive() {
    revived = true;
    if (const Fighter* enemy = enemyFighter.Get(); enemy != nullptr) {
        savedEnemyHp = enemy->hp;
    }
}

// Collects the fight's figures as ordered key and value pairs, then logs them and sends them as
// one analytics event. For two attacks the keys after level and style run attack_1_name,
// attack_2_name, attack_1_attempts, attack_2_attempts, attack_1_performed, attack_2_performed.
void FightInput::SendReport() {
    levelReport.clear();
    levelReport.emplace_back("level_index", levelIndex);
    // Stays empty, but is still reported, when there is no sequence or it has no such level.
    std::string levelId;
    if (sequence != nullptr) {
        if (const auto* level = sequence->GetLevel(levelIndex); level != nullptr) {
            levelId = level->Id();
        }
    }
    levelReport.emplace_back("level_id", levelId);
    const std::vector<const Game::Attack*>* attacks =
        currentStyle != nullptr ? &currentStyle->Attacks : nullptr;
    const size_t count = attacks != nullptr ? attacks->size() : 0;
    levelReport.emplace_back("style_name",
                             currentStyle != nullptr ? currentStyle->StyleName : std::string());
    for (size_t i = 0; i < count; ++i) {
        const Game::Attack* attack = (*attacks)[i];
        // Keys count from 1 while the attack list and the counters count from 0. A null attack
        // keeps its place with an empty name, so later numbers do not shift.
        levelReport.emplace_back("attack_" + std::to_string(i + 1) + "_name",
                                 attack != nullptr ? attack->AttackName : std::string());
    }
    // A style holds at most four attacks; the counters beyond the fourth read as 0.
    const auto counter = [](const std::array<int, ButtonCount>& counts, size_t i) {
        return i < counts.size() ? counts[i] : 0;
    };
    for (size_t i = 0; i < count; ++i) {
        levelReport.emplace_back("attack_" + std::to_string(i + 1) + "_attempts",
                                 counter(AttemptedAttackCounts, i));
    }
    for (size_t i = 0; i < count; ++i) {
        levelReport.emplace_back("attack_" + std::to_string(i + 1) + "_performed",
                                 counter(PerformedAttackCounts, i));
    }
    Engine::CustomFields fields;
    for (const auto& [key, value] : levelReport) {
        const std::string text = std::holds_alternative<int>(value)
                                     ? std::to_string(std::get<int>(value))
                                     : std::get<std::string>(value);
        Engine::Log::Info(key + " - " + text);
        // The log needs text, but the analytics fields keep whole numbers as numbers.
        if (std::holds_alternative<int>(value)) {
            fields.Add(key, std::get<int>(value));
        } else {
            fields.Add(key, std::get<std::string>(value));
        }
    }
    Engine::Platform::Analytics().DesignEvent("custom_levelReport", 0.0f, fields);
}

// Serves as the items' listener and is also called directly by ListenToSkins for skins already
// worn. Without a player it does nothing; the next Begin applies the skin.
void FightInput::OnSkinEquipped(ZandorTools::ItemMaster::IEquippable& item) {
    Fighter* player = playerFighter.Get();
    const auto* skin = dynamic_cast<const SkinDataObject*>(&item);
    if (player != nullptr && skin != nullptr) {
        player->ChangeSkin(skin);
    }
}

void FightInput::OnSkinUnequipped(ZandorTools::ItemMaster::IEquippable& item) {
    Fighter* player = playerFighter.Get();
    const auto* skin = dynamic_cast<const SkinDataObject*>(&item);
    if (player != nullptr && skin != nullptr && skinData != nullptr) {
        // Passes the removed skin's type along with the default skin, so the fighter knows which
        // kind to replace.
        player->ChangeSkin(skinData->defaultSkin, skin->skinType);
    }
}

}  // namespace Game
