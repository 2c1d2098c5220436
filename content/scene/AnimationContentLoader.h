#pragma once

#include <filesystem>

namespace Engine {
class AnimatorController;
class AssetRegistry;
}  // namespace Engine

namespace Content {

// Reads the fighters' animation clips (every "*.clip.json" of the folder) and their controller
// ("Fighter.controller.json") into the registry. A bad clip is skipped with the parser's
// warning; without a usable controller the fighters stand in their rest pose (an error line).
class AnimationContentLoader {
public:
    AnimationContentLoader() = delete;

    // The controller, or null.
    static const Engine::AnimatorController* Load(const std::filesystem::path& folder,
                                                  Engine::AssetRegistry& registry);
};

}  // namespace Content
