/*
 * Loads and unloads scenes, either at once or through a queue. Async requests, and the others when
 * made inside a frame, go into pending_, which RunPendingOperations works through in request
 * order; the rest call Load or Unload directly. Both routes end in those same two methods, so the
 * scene events fire alike. Names are first resolved to a build index in a list shared by the
 * process, while the loaded scenes and the active one belong to the manager.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
// Built on first use, so Register also works from a static initialiser in another source file.
std::vector<SceneDefinition>& Registered() {
    static std::vector<SceneDefinition> definitions;
    return definitions;
}
}  // namespace

// Handle 0 cannot clash with a loaded scene, as nextHandle_ starts at 1. This scene never enters
// loaded_, so FindByHandle misses it and SetActiveScene refuses it.
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, 0)) {}

SceneManager::~SceneManager() = default;

int SceneManager::Register(SceneDefinition definition) {
    Registered().push_back(std::move(definition));
    return static_cast<int>(Registered().size()) - 1;
}

void SceneManager::ClearRegistered() {
    Registered().clear();
}

int SceneManager::RegisteredCount() {
    return static_cast<int>(Registered().size());
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = Registered();
    // With duplicate names the earliest registration wins.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the list of scenes");
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= RegisteredCount()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the list of scenes");
        return;
    }
    if (Application::Current().IsInFrame()) {
        // Never tear down objects whose callbacks may be on the stack: finish at the next frame.
        pending_.push_back(Pending{false, buildIndex, 0, mode, nullptr});
        return;
    }
    Load(buildIndex, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the list of scenes");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= RegisteredCount()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the list of scenes");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    pending_.push_back(Pending{false, buildIndex, 0, mode, operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<SceneOperation>();
    // The queue keeps the handle, not the address, because the scene may be gone when the item
    // runs. The index and mode are unused for unloads.
    pending_.push_back(Pending{true, -1, scene.Handle(), LoadSceneMode::Additive, operation});
    return operation;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (Application::Current().IsInFrame()) {
        pending_.push_back(Pending{true, -1, scene.Handle(), LoadSceneMode::Additive, nullptr});
        return;
    }
    Unload(scene);
}

Scene& SceneManager::CreateScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(std::move(name), -1, nextHandle_++));
    Scene& scene = *loaded_.back();
    if (active_ == nullptr) {
        active_ = &scene;
    }
    return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (FindByHandle(scene.Handle()) == nullptr) {
        Log::Error("Cannot activate scene " + scene.Name() + ": it is not loaded");
        return false;
    }
    active_ = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : loaded_) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : loaded_) {
        if (scene->BuildIndex() == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::FindByHandle(int handle) const {
    for (const auto& scene : loaded_) {
        if (scene->Handle() == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::RunPendingOperations() {
    if (pending_.empty()) {
        return;
    }
    std::vector<Pending> work;
    // Requests queued by builders or event handlers during this run land in the emptied pending_
    // and wait for the next call, leaving the loop's vector untouched.
    work.swap(pending_);
    for (Pending& item : work) {
        if (item.unload) {
            // An earlier item may already have unloaded this scene; the operation is then still
            // marked done.
            if (Scene* scene = FindByHandle(item.sceneHandle); scene != nullptr) {
                Unload(*scene);
            }
        } else {
            Load(item.buildIndex, item.mode);
        }
        if (item.operation) {
            // Set before the event fires, so handlers that ask IsDone get true.
            item.operation->done_ = true;
            item.operation->completed_.Invoke();
        }
    }
}

Scene* SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    Application& app = Application::Current();
    if (mode == LoadSceneMode::Single) {
        // Unload erases its scene from loaded_, so the front moves on until none is left.
        while (!loaded_.empty()) {
            Unload(*loaded_.front());
        }
    }
    const SceneDefinition& definition = Registered()[static_cast<size_t>(buildIndex)];
    loaded_.push_back(std::make_unique<Scene>(definition.name, buildIndex, nextHandle_++));
    Scene& scene = *loaded_.back();
    // Settles the lasting active scene before the temporary switch below. With A active, an
    // additive load of B builds with B active and then returns to A; a single load leaves B
    // active.
    if (mode == LoadSceneMode::Single || active_ == nullptr) {
        active_ = &scene;
    }
    // Objects the builder creates belong to the scene being built, even in an additive load.
    Scene* previousActive = active_;
    active_ = &scene;
    app.BeginBuild();
    if (definition.build) {
        definition.build(scene);
    }
    // Overrides any SetActiveScene call the builder made.
    active_ = previousActive;
    app.EndBuild();
    sceneLoaded_.Invoke(scene, mode);
    return &scene;
}

void SceneManager::Unload(Scene& scene) {
    Application& app = Application::Current();
    // Handlers run while the scene still has its roots and can be found in loaded_.
    sceneUnloaded_.Invoke(scene);
    scene.loaded_ = false;
    // Copy: destroying a root removes it from the list.
    std::vector<SceneObject*> roots = scene.RootObjects();
    for (SceneObject* root : roots) {
        app.DestroyNow(*root);
    }
    // Copied out because erasing deletes the scene, and the predicate may still run for later
    // entries.
    const int handle = scene.Handle();
    if (active_ == &scene) {
        active_ = nullptr;
    }
    std::erase_if(loaded_,
                  [handle](const std::unique_ptr<Scene>& s) { return s->Handle() == handle; });
    // The oldest remaining scene takes over: with A, B and C loaded and B active, unloading B
    // activates A. After the last unload active_ stays null.
    if (active_ == nullptr && !loaded_.empty()) {
        active_ = loaded_.front().get();
    }
}

}  // namespace Engine
