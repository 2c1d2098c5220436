#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace ZandorTools::LevelManager {

// Names one scene of the build list, as authored data: by build index and by path.
//
// The engine knows its scenes by registered name, so a scene's path is its registered name
// (SceneDefinition::name); name-based and path-based operations both use `scenePath`, and
// `sceneName` is kept as authored but never read. Every operation works on the running
// Application's scene manager; unknown scenes are logged as errors and answered with null (the
// engine's own behaviour). Returned Scene pointers are valid until that scene unloads.
class SceneReference {
public:
    SceneReference() = default;
    SceneReference(int buildIndex, std::string path)
        : sceneBuildIndex(buildIndex), scenePath(std::move(path)) {}

    int SceneBuildIndex() const { return sceneBuildIndex; }
    void SceneBuildIndex(int value) { sceneBuildIndex = value; }
    const std::string& ScenePath() const { return scenePath; }
    void ScenePath(std::string value) { scenePath = std::move(value); }
    // The path: scenes are named by their path.
    const std::string& SceneName() const { return scenePath; }
    // True when the build index names a registered scene.
    bool IsRegisteredInBuildSettings() const;
    // The loaded scene with this path, or null.
    Engine::Scene* Scene() const { return GetSceneByPath(); }

    // Loaded scenes (the first loaded with that path or index), or null.
    Engine::Scene* GetSceneByName() const { return GetSceneByPath(); }
    Engine::Scene* GetSceneByPath() const;
    Engine::Scene* GetSceneByBuildInex() const;

    // Loads the scene now (at the start of the next frame when called during a frame).
    void LoadSceneByName(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const {
        LoadSceneByPath(mode);
    }
    void LoadSceneByPath(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    void LoadSceneByBuildIndex(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;

    // Starts loading the scene at the start of the next frame; null for an unknown scene.
    std::shared_ptr<Engine::SceneOperation> LoadSceneAsyncByName(
        Engine::LoadSceneMode mode = Engine::LoadSceneMode::Additive) const {
        return LoadSceneAsyncByPath(mode);
    }
    std::shared_ptr<Engine::SceneOperation> LoadSceneAsyncByPath(
        Engine::LoadSceneMode mode = Engine::LoadSceneMode::Additive) const;
    std::shared_ptr<Engine::SceneOperation> LoadSceneAsyncByBuildIndex(
        Engine::LoadSceneMode mode = Engine::LoadSceneMode::Additive) const;

    // Starts unloading the loaded scene at the start of the next frame; null (after an error)
    // when no such scene is loaded.
    std::shared_ptr<Engine::SceneOperation> UnloadSceneAsyncByName() const {
        return UnloadSceneAsyncByPath();
    }
    std::shared_ptr<Engine::SceneOperation> UnloadSceneAsyncByPath() const;
    std::shared_ptr<Engine::SceneOperation> UnloadSceneAsyncByBuildIndex() const;

    // The path.
    const std::string& ToString() const { return scenePath; }
    explicit operator std::string() const { return scenePath; }

    // Build index in the list of registered scenes; −1 (default) for none.
    int sceneBuildIndex = -1;
    // As authored; unused (see above). Default empty.
    std::string sceneName;
    // The scene's registered name. Default empty.
    std::string scenePath;

private:
    std::shared_ptr<Engine::SceneOperation> UnloadLoadedScene(Engine::Scene* scene) const;
};

}  // namespace ZandorTools::LevelManager
