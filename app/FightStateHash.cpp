#include "app/FightStateHash.h"

#include <cstring>

#include "engine/anim/RagdollController.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"

namespace App {

void FightStateHash::Byte(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 1099511628211ull;
}

void FightStateHash::Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        Byte(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void FightStateHash::Add(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<uint64_t>(bits));
}

void FightStateHash::Add(int value) {
    Add(static_cast<uint64_t>(static_cast<uint32_t>(value)));
}

void FightStateHash::Add(std::string_view text) {
    for (const char c : text) {
        Byte(static_cast<uint8_t>(c));
    }
    Add(static_cast<uint64_t>(text.size()));
}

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
