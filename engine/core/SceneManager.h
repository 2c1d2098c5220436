#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// How a scene is made: its name and a builder that creates its root objects. Registered scenes
// get build indices in registration order.
struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

// A scene load or unload that completes at the start of a later frame (the frame after the call);
// `completed` fires then.
class SceneOperation {
public:
    bool IsDone() const { return done_; }
    Event<>& Completed() { return completed_; }

private:
    friend class SceneManager;
    bool done_ = false;
    Event<> completed_;
};

// Loaded scenes, the active scene and the survive-scene-loads scene.
//
// Objects are created in the active scene. A Single load unloads every loaded scene except the
// survive-scene-loads scene and makes the new scene active; an Additive load adds it and leaves
// the active scene alone (the first scene loaded becomes active). Unloading destroys a scene's
// objects at the end of the frame.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Process-wide list of scenes the game can load (the build list).
    static int Register(SceneDefinition definition);
    static void ClearRegistered();
    static int RegisteredCount();
    static int BuildIndexOf(std::string_view name);

    // Loads at once when called outside a frame (start-up, tests); from inside a frame, at the
    // start of the next one, so that no object is destroyed while its callbacks run. An unknown
    // scene is logged as an error.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the start of the next frame. Returns nullptr (after an error) for an unknown scene.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads at the start of the next frame, destroying the scene's objects then.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    // Like LoadScene: at once outside a frame, else at the start of the next frame.
    void UnloadScene(Scene& scene);

    // A scene created at run time, empty, loaded additively.
    Scene& CreateScene(std::string name);

    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    Scene& DontDestroyOnLoadScene() { return *persistent_; }

    // Loaded scenes in load order (the survive-scene-loads scene is not among them).
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    int SceneCount() const { return static_cast<int>(loaded_.size()); }

    // Fired after a scene is built / before its objects are destroyed.
    Event<Scene&, LoadSceneMode>& SceneLoaded() { return sceneLoaded_; }
    Event<Scene&>& SceneUnloaded() { return sceneUnloaded_; }

    // Called by the main loop at the start of every frame.
    void RunPendingOperations();
    // Root objects of every loaded scene, then of the survive-scene-loads scene: the order in which
    // find-by-type searches the hierarchy.
    template <class F>
    bool VisitRoots(F&& visit) const {
        for (const auto& scene : loaded_) {
            for (SceneObject* root : scene->RootObjects()) {
                if (!visit(*root)) {
                    return false;
                }
            }
        }
        for (SceneObject* root : persistent_->RootObjects()) {
            if (!visit(*root)) {
                return false;
            }
        }
        return true;
    }

private:
    struct Pending {
        bool unload = false;
        int buildIndex = -1;
        int sceneHandle = 0;
        LoadSceneMode mode = LoadSceneMode::Additive;
        std::shared_ptr<SceneOperation> operation;
    };

    Scene* Load(int buildIndex, LoadSceneMode mode);
    void Unload(Scene& scene);
    Scene* FindByHandle(int handle) const;

    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    Event<Scene&, LoadSceneMode> sceneLoaded_;
    Event<Scene&> sceneUnloaded_;
};

}  // namespace Engine
