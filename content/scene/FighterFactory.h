#pragma once

#include <string>

#include "content/scene/FighterParts.h"

namespace Engine {
class Transform;
}
namespace Game {
class Fighter;
}

namespace Content {

// Builds one fighter of a level: the animated character (the fighter's own object, carrying
// the Fighter, its animator, projectile spawner and area moves), the ragdoll beside it (a
// still root of its own) drawn segment by segment in garment materials, hurt volumes on the
// trunk and head, hit volumes following the fists and feet, the three attack effects, a blob
// shadow and the 3D garments of the skin catalogue (hidden until dressed).
class FighterFactory {
public:
    struct Options {
        std::string name;
        // The computer's fighter (at +z facing −z); the player's otherwise (−z facing +z).
        bool ai = false;
        // Distance from the centre of the fight line (metres, positive).
        float distance = 1.2f;
        // A blocking volume on the forearm.
        bool shield = false;
    };

    FighterFactory() = delete;

    // Creates the fighter under `levelRoot`; pair the two with Pair() once both exist.
    static Game::Fighter& Build(Engine::Transform& levelRoot, const Options& options,
                                const FighterParts& parts);
    static void Pair(Game::Fighter& player, Game::Fighter& computer);
};

}  // namespace Content
