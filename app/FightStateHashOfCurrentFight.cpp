// The digest of the running game's fight, apart from the digest arithmetic: the replay file's
// reader uses that alone, without the game.
#include "app/FightStateHash.h"
#include "engine/anim/RagdollController.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"

namespace App {

// The values go in one fixed order: level, player, opponent. Adding, dropping or moving one
// changes the digests, so those taken before such a change no longer match those taken after it.
uint64_t FightStateHash::OfCurrentFight() {
    FightStateHash hash;
    if (const Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        hash.Add(game->PlayerLevel());
    }
    const Game::FightInput* input = Game::FightInput::Instance();
    if (input == nullptr) {
        return hash.Value();
    }
    for (const Game::Fighter* fighter : {input->playerFighter.Get(), input->enemyFighter.Get()}) {
        if (fighter == nullptr) {
            // The marker keeps the two places apart: without it, a lone player and a lone opponent
            // in the same state would hash alike.
            hash.Add(-1);
            continue;
        }
        hash.Add(fighter->hp);
        hash.Add(fighter->comboCounter);
        const glm::vec3 position = fighter->GetTransform().Position();
        hash.Add(position.x);
        hash.Add(position.y);
        hash.Add(position.z);
        const Engine::RagdollController* ragdoll = fighter->ragdoll.Get();
        if (ragdoll == nullptr) {
            continue;
        }
        // The order of the bodies counts as well, so two runs match only if the ragdoll lists them
        // in the same order.
        for (const Engine::Rigidbody* body : ragdoll->Rigidbodies()) {
            const glm::vec3 p = body->Position();
            hash.Add(p.x);
            hash.Add(p.y);
            hash.Add(p.z);
        }
    }
    return hash.Value();
}

}  // namespace App
