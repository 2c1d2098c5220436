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
constexpr const char* ControllerName = "Fighter";

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    Engine::AtomicFile::ReadResult file = Engine::AtomicFile::ReadWhole(path);
    if (file.status != Engine::AtomicFile::ReadStatus::Ok) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

// The entry state of the built-in controller.
constexpr const char* RestClip = "Idle";

// The controller the fighters play when the content's cannot be used, wired the way the
// shipped one is: a state per clip, named after it; the rest clip's state (else the first
// clip's) is the entry; every other clip plays from any state on a trigger of its own name,
// and one that does not loop returns to the entry near its end.
Engine::AnimatorController BuiltInController(
    const std::vector<const Engine::AnimationClip*>& clips) {
    Engine::AnimatorController controller(ControllerName);
    Engine::AnimatorControllerLayer& layer = controller.BaseLayer();
    const auto rest = std::find_if(clips.begin(), clips.end(),
                                   [](const auto* clip) { return clip->Name() == RestClip; });
    layer.defaultState = (rest != clips.end() ? *rest : clips.front())->Name();
    for (const Engine::AnimationClip* clip : clips) {
        if (layer.FindState(clip->Name()) != nullptr) {
            continue;  // the registry plays the first clip of a name
        }
        Engine::AnimatorState& state = layer.AddState(clip->Name(), clip);
        if (clip->Name() == layer.defaultState) {
            continue;
        }
        if (!clip->Loop()) {
            Engine::AnimatorStateTransition& back = state.AddTransition(layer.defaultState);
            back.hasExitTime = true;
            back.exitTime = 0.9f;
        }
        controller.AddTrigger(clip->Name());
        Engine::AnimatorStateTransition& cue = layer.AddAnyStateTransition(clip->Name());
        cue.duration = 0.05f;
        cue.AddCondition(Engine::AnimatorConditionMode::If, clip->Name());
    }
    return controller;
}

// What keeps the content's controller from animating the fighters, as the end of a line that
// names the file; nothing when it can be used.
std::optional<std::string> Unusable(const Engine::AnimatorController& controller) {
    const std::string entry = std::string("controller '") + controller.Name() + "'";
    if (controller.Layers().empty()) {
        return entry + " has no layers (field \"layers\" missing or empty)";
    }
    if (controller.Layers().front().states.empty()) {
        return entry + " has no states in its first layer '" + controller.Layers().front().name +
               "' (field \"layers[0].states\" missing or empty)";
    }
    return std::nullopt;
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
    std::vector<const Engine::AnimationClip*> loaded;
    for (const std::filesystem::path& path : clips) {
        const std::optional<std::string> text = ReadText(path);
        if (!text) {
            Engine::Log::Error("Animations: cannot read " + path.string());
            continue;
        }
        std::optional<Engine::AnimationClip> clip =
            Engine::AnimationJson::ParseClip(*text, path.filename().string());
        if (clip) {
            loaded.push_back(
                &registry.Add(std::make_unique<Engine::AnimationClip>(std::move(*clip))));
        }
    }
    // Attacks land only through their clips (the hit volumes ride on the limbs the clips move),
    // so fighters left standing still could never end a fight: a controller that cannot be used
    // is replaced by the built-in one over the clips that loaded.
    const std::filesystem::path controllerPath = folder / ControllerFile;
    std::string problem;
    std::optional<Engine::AnimatorController> controller;
    if (const std::optional<std::string> text = ReadText(controllerPath)) {
        controller = Engine::AnimationJson::ParseController(
            *text, ControllerFile,
            [&registry](std::string_view name) -> const Engine::AnimationClip* {
                return registry.Find<Engine::AnimationClip>(name);
            });
        if (!controller) {
            problem = std::string(ControllerFile) + " is not a controller";
        } else if (const std::optional<std::string> why = Unusable(*controller)) {
            problem = std::string(ControllerFile) + ": " + *why;
            controller.reset();
        }
    } else {
        problem = "cannot read " + controllerPath.string();
    }
    if (!controller) {
        if (loaded.empty()) {
            Engine::Log::Error("Animations: " + problem +
                               ", and no clip loaded; the fighters stand still");
            return nullptr;
        }
        Engine::Log::Error("Animations: " + problem +
                           "; the fighters play the built-in controller over the " +
                           std::to_string(loaded.size()) + " clips instead");
        controller = BuiltInController(loaded);
    }
    return &registry.Add(std::make_unique<Engine::AnimatorController>(std::move(*controller)));
}

}  // namespace Content
