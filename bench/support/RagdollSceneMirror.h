#pragma once

#include <span>

#include "bench/support/RagdollBenchScene.h"

namespace Engine {
class Collider;
class RagdollController;
}  // namespace Engine

namespace Bench {

class BareBulletScene;

// Reads two of the engine's ragdolls (their bodies and the very joints their controllers made)
// and a set of trigger volumes into a plain scene description, and places a bare world built
// from it where ours stands, so a benchmark can step both worlds on the same situation.
// Volumes are described as boxes of their bounds; volume v belongs to fighter v / (count / 2).
class RagdollSceneMirror {
public:
    RagdollSceneMirror() = delete;

    static RagdollBenchScene Describe(std::span<const Engine::RagdollController* const> ragdolls,
                                      std::span<const Engine::Collider* const> volumes);
    static void Mirror(std::span<const Engine::RagdollController* const> ragdolls,
                       std::span<const Engine::Collider* const> volumes, BareBulletScene& bare);
};

}  // namespace Bench
