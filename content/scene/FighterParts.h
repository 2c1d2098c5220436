#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/PrimitiveShape.h"
#include "game/Game/SkinTypes.h"

namespace Engine {
class AnimatorController;
class Template;
}  // namespace Engine
namespace Game {
class SkinData;
class SkinDataObject;
}  // namespace Game

namespace Content {

// How a 3D garment (hat, gloves, belt) looks on a fighter: a primitive in the garment's colour,
// placed on the body part the slot names (the head for hats, each fist for gloves, the hips for
// belts) at `offset` in that part's frame.
struct GarmentPiece {
    const Game::SkinDataObject* item = nullptr;
    Game::SkinTypes slot = Game::SkinTypes::Hat;
    Engine::PrimitiveShape shape = Engine::PrimitiveShape::Box;
    glm::vec3 size{0.2f};
    glm::vec3 offset{0.0f};
    Engine::Color color = Engine::Color::White();
};

// What every fighter of the content is made from: the animator controller, the projectile
// templates of its spawner and the skin catalogue that dresses it. The pointers name objects
// that live as long as the game content (the registry or the content's own store).
struct FighterParts {
    const Engine::AnimatorController* controller = nullptr;
    const Engine::Template* fireball = nullptr;
    const Engine::Template* beam = nullptr;
    const Engine::Template* tornado = nullptr;
    const Engine::Template* bomb = nullptr;
    const Engine::Template* weapons = nullptr;
    const Engine::Template* dragon = nullptr;
    const Game::SkinData* skins = nullptr;
    std::vector<GarmentPiece> garments;
};

}  // namespace Content
