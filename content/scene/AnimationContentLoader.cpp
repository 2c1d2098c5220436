#include "content/scene/AnimationContentLoader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationJson.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Content {

namespace {

constexpr const char* ControllerFile = "Fighter.controller.json";

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    Engine::AtomicFile::ReadResult file = Engine::AtomicFile::ReadWhole(path);
    if (file.status != Engine::AtomicFile::ReadStatus::Ok) {
        Engine::Log::Error("Animations: cannot read " + path.string());
        return std::nullopt;
    }
    return std::move(file.bytes);
}

}  // namespace

const Engine::AnimatorController* AnimationContentLoader::Load(const std::filesystem::path& folder,
                                                               Engine::AssetRegistry& registry) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Engine::Log::Error("Animations: no folder " + folder.string() +
                           "; the fighters stand still");
        return nullptr;
    }
    // File-name order, so that a run loads the same clips in the same order on every machine.
    std::vector<std::filesystem::path> clips;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            name.find(".clip.") != std::string::npos) {
            clips.push_back(entry.path());
        }
    }
    std::sort(clips.begin(), clips.end());
    for (const std::filesystem::path& path : clips) {
        const std::optional<std::string> text = ReadText(path);
        if (!text) {
            continue;
        }
        std::optional<Engine::AnimationClip> clip =
            Engine::AnimationJson::ParseClip(*text, path.filename().string());
        if (clip) {
            registry.Add(std::make_unique<Engine::AnimationClip>(std::move(*clip)));
        }
    }
    const std::optional<std::string> text = ReadText(folder / ControllerFile);
    if (!text) {
        return nullptr;
    }
    std::optional<Engine::AnimatorController> controller = Engine::AnimationJson::ParseController(
        *text, ControllerFile, [&registry](std::string_view name) -> const Engine::AnimationClip* {
            return registry.Find<Engine::AnimationClip>(name);
        });
    if (!controller) {
        return nullptr;
    }
    if (controller->Layers().empty()) {
        // Attacks wait for their animations' events: without a layer no blow would ever land.
        Engine::Log::Error(std::string("Animations: ") + ControllerFile +
                           " has no layers; the fighters stand still");
        return nullptr;
    }
    return &registry.Add(std::make_unique<Engine::AnimatorController>(std::move(*controller)));
}

}  // namespace Content
