/*
 * Rebuilds a world's row of level markers from the player's saved level. UpdateDisplays finds the
 * world and the looped index of the level to show, destroys the old markers, then instantiates and
 * sets up one marker per level of that world. On the victory screen the same call also resets the
 * owned styles after a boss win, so it changes game state as well as pictures.
 */
#include "game/Menus/LevelBar.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Menus/LevelDisplay.h"
#include "zandortools/LevelManager/LevelData.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"

namespace Menus {

namespace {

using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
using ZandorTools::LevelManager::Levels::LevelSequences::World;

// Null without a level manager, and also when its sequence is of another type, which the
// dynamic_cast detects.
LevelSequenceByWorld* WorldSequence() {
    auto* levels = ZandorTools::LevelManager::LevelManager::Instance();
    return levels != nullptr ? dynamic_cast<LevelSequenceByWorld*>(levels->LevelSequence())
                             : nullptr;
}

const Game::LevelConfig* ConfigAt(LevelSequenceByWorld& sequence, int index) {
    const ZandorTools::LevelManager::LevelData* level = sequence.GetLevel(index);
    return level != nullptr ? level->ConfigAs<Game::LevelConfig>() : nullptr;
}

}  // namespace

void LevelBar::Awake() {
    sequence = WorldSequence();
}

void LevelBar::UpdateDisplays() {
    // The bar may wake before the level manager has its sequence (screens are built first).
    if (sequence == nullptr) {
        sequence = WorldSequence();
    }
    Game::GameManager* game = Game::GameManager::Instance();
    if (sequence == nullptr || game == nullptr) {
        Engine::Log::Warning(
            "LevelBar: no world sequence or game manager, markers left as they are");
        return;
    }
    // The saved level is already past the one just won: at PlayerLevel() 8 the victory bar shows 7
    // and the home bar 8.
    const int shownIndex = game->PlayerLevel() - (winScreen ? 1 : 0);
    const World* world = sequence->GetWorld(shownIndex);
    // Markers are compared with this looped index, while the world lookup and the boss check take
    // the unlooped one.
    const int index = sequence->GetLoopIndex(shownIndex);

    for (const Engine::Ref<LevelDisplay>& marker : levelDisplays) {
        if (LevelDisplay* display = marker.Get(); display != nullptr) {
            Engine::Destroy(display->Owner());
        }
    }
    levelDisplays.clear();
    currentWord = world;
    // The old markers are already gone here, so a level without a world leaves an empty row.
    if (world == nullptr) {
        return;
    }

    if (LevelDisplayPrefab == nullptr || LevelDisplayPrefab->IsEmpty()) {
        Engine::Log::Warning("LevelBar: no marker template");
    } else {
        const int first = world->StartIndex();
        for (int i = first; i < first + world->LevelCount(); ++i) {
            Engine::SceneObject& made = Engine::Instantiate(*LevelDisplayPrefab, &GetTransform());
            LevelDisplay* display = made.GetComponent<LevelDisplay>();
            if (display == nullptr) {
                Engine::Log::Warning("LevelBar: the marker template carries no LevelDisplay");
                Engine::Destroy(made);
                continue;
            }
            levelDisplays.emplace_back(display);
            // Example with first 5, three levels and index 6: the victory bar gives COMPLETED,
            // COMPLETED, UNCOMPLETED, and the home bar COMPLETED, ACTIVE, UNCOMPLETED.
            LevelDisplay::Completion completion = LevelDisplay::Completion::UNCOMPLETED;
            if (winScreen) {
                completion = i > index ? LevelDisplay::Completion::UNCOMPLETED
                                       : LevelDisplay::Completion::COMPLETED;
            } else if (i < index) {
                completion = LevelDisplay::Completion::COMPLETED;
            } else if (i == index) {
                completion = LevelDisplay::Completion::ACTIVE;
            }
            const Game::LevelConfig* config = ConfigAt(*sequence, i);
            display->Setup(completion, config != nullptr && config->newStyle, false);
        }
    }

    if (Engine::Image* icon = bossIcon.Get(); icon != nullptr) {
        icon->Sprite(world->bossIcon);
    }
    // Reached without a marker template too, so the style reset does not depend on any marker
    // being made.
    if (winScreen) {
        const Game::LevelConfig* won = ConfigAt(*sequence, shownIndex);
        if (won != nullptr && won->boss) {
            game->ResetStyles();
        }
    }
}

}  // namespace Menus
