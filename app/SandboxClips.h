#pragma once

namespace Engine {
class AnimatorController;
class AssetRegistry;
}  // namespace Engine

namespace App {

// The sandbox fighters' animations, built in code: a breathing guard (the entry state, looping)
// and one clip per SandboxAttack, each starting and ending in the guard so a cross-fade in and
// out of it is smooth. Poses are in the fighter's own frame (facing +z, left arm along −x).
class SandboxClips {
public:
    SandboxClips() = delete;

    static constexpr const char* Guard = "Guard";

    // The controller with every clip, made once per registry (the Application's assets) and
    // owned by it, like every asset.
    static const Engine::AnimatorController& Controller(Engine::AssetRegistry& assets);
};

}  // namespace App
