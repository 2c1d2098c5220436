#pragma once

#include <filesystem>

namespace Engine {
class AnimatorController;
class AssetRegistry;
}  // namespace Engine

namespace Content {

// Reads the fighters' animation clips (every "*.clip.json" of the folder) and their controller
// ("Fighter.controller.json") into the registry. A bad clip is skipped with the parser's
// warning. A controller that is missing, not one, or has no layer or no state in its first
// layer would leave the fighters standing still, unable to land a blow: it is replaced, with an
// error line naming the file, the controller and the field, by a built-in controller over the
// loaded clips (a state per clip, each played on a trigger of its name, as the shipped one
// does). Only without any clip do the fighters stand in their rest pose.
class AnimationContentLoader {
public:
    AnimationContentLoader() = delete;

    // The controller, or null.
    static const Engine::AnimatorController* Load(const std::filesystem::path& folder,
                                                  Engine::AssetRegistry& registry);
};

}  // namespace Content
