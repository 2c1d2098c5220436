#include "zandortools/LevelManager/SceneLevelData.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/SceneLevel.h"
#include "zandortools/LevelManager/SceneLevelDataCoroutine.h"

namespace ZandorTools::LevelManager {

namespace {

// The engine's scene operations report only whether they are done.
float ProgressOf(const Engine::SceneOperation& operation) {
    return operation.IsDone() ? 1.0f : 0.0f;
}

// The most recent load of the scene with this build index: the one a load just added.
Engine::Scene* NewestSceneWithBuildIndex(const Engine::SceneManager& scenes, int buildIndex) {
    const auto& loaded = scenes.LoadedScenes();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if ((*it)->BuildIndex() == buildIndex) {
            return it->get();
        }
    }
    return nullptr;
}

Engine::Scene* LoadedSceneWithHandle(const Engine::SceneManager& scenes, int handle) {
    for (const auto& scene : scenes.LoadedScenes()) {
        if (scene->Handle() == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

}  // namespace

SceneLevelData::~SceneLevelData() {
    StopRoutine(loadRoutine_);
    for (Engine::RoutineHandle& handle : unloadRoutines_) {
        StopRoutine(handle);
    }
}

std::unique_ptr<LevelData> SceneLevelData::Clone() const {
    return std::make_unique<SceneLevelData>(*this);
}

void SceneLevelData::OnLevelCreated(Levels::Level& level) {
    (void)level;
}

void SceneLevelData::StopRoutine(Engine::RoutineHandle& handle) {
    if (Engine::Application* app = Engine::Application::CurrentOrNull();
        app != nullptr && !handle.IsNone()) {
        app->Routines().Stop(handle);
    }
    handle = {};
}

void SceneLevelData::Load(ProgressAction onProgress, Action onFinish) {
    m_asyncOperation = m_sceneReference.LoadSceneAsyncByBuildIndex(Engine::LoadSceneMode::Additive);
    if (m_asyncOperation == nullptr) {
        // The engine has logged the unknown scene; there is nothing to wait for.
        Engine::Log::Error("Cannot load SceneLevel of " + m_id);
        return;
    }
    StopRoutine(loadRoutine_);
    loadRoutine_ = Coroutine::Start(
        CheckLoadProgression(m_asyncOperation, std::move(onProgress), std::move(onFinish)));
    Engine::Log::Info("Load SceneLevel of " + m_id);
}

Engine::Routine SceneLevelData::CheckLoadProgression(
    std::shared_ptr<Engine::SceneOperation> operation, ProgressAction onProgress, Action onFinish) {
    while (!operation->IsDone()) {
        if (onProgress) {
            onProgress(ProgressOf(*operation));
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitForSeconds{0.0f};

    Engine::SceneManager& scenes = Engine::Application::Current().Scenes();
    Engine::Scene* loaded = NewestSceneWithBuildIndex(scenes, m_sceneReference.SceneBuildIndex());
    if (loaded == nullptr) {
        Engine::Log::Error("SceneLevel of " + m_id + ": its scene was unloaded while it loaded");
        co_return;
    }
    sceneHandle_ = loaded->Handle();
    Engine::Scene* previous = scenes.ActiveScene();
    const int previousHandle = previous != nullptr ? previous->Handle() : 0;
    scenes.SetActiveScene(*loaded);

    std::vector<Engine::Ref<Engine::SceneObject>> roots;
    roots.reserve(loaded->RootCount());
    Levels::SceneLevel* level = nullptr;
    for (Engine::SceneObject* root : loaded->RootObjects()) {
        roots.emplace_back(root);
        if (level == nullptr) {
            level = root->GetComponentInChildren<Levels::SceneLevel>();
        }
    }
    // The scene that was active stays active, also when the level turns out to be unusable:
    // new objects must not land in a level's scene and vanish with it.
    if (Engine::Scene* restored = LoadedSceneWithHandle(scenes, previousHandle);
        restored != nullptr) {
        scenes.SetActiveScene(*restored);
    }
    if (level == nullptr) {
        Engine::Log::Error("SceneLevel of " + m_id + ": scene " + loaded->Name() +
                           " has no SceneLevel");
        co_return;
    }
    level->LevelData(this);
    level->RootObjects(std::move(roots));
    Level(level);
    if (LevelManager* manager = LevelManager::Instance(); manager != nullptr) {
        manager->ActiveLevelData(this);
    }
    OnLevelCreated(*level);
    Engine::Log::Info("CheckLoadProgression Ended ");
    loadRoutine_ = {};
    // Last: the callback may load or unload levels, even unload this one.
    if (onFinish) {
        onFinish();
    }
}

void SceneLevelData::Unload(Action onFinish) {
    // A load still being watched would put the content back after the unload.
    StopRoutine(loadRoutine_);
    std::shared_ptr<Engine::SceneOperation> pendingLoad;
    if (m_asyncOperation != nullptr && !m_asyncOperation->IsDone()) {
        pendingLoad = m_asyncOperation;
    } else {
        m_asyncOperation = StartUnload();
    }
    if (Engine::RoutineHandle handle =
            Coroutine::Start(CheckUnloadProgression(std::move(pendingLoad), std::move(onFinish)));
        !handle.IsNone()) {
        std::erase_if(unloadRoutines_, [](Engine::RoutineHandle running) {
            return !Engine::Application::Current().Routines().IsRunning(running);
        });
        unloadRoutines_.push_back(handle);
    }
    Engine::Log::Info("Destroy SceneLevel of " + m_id);
}

std::shared_ptr<Engine::SceneOperation> SceneLevelData::StartUnload() {
    // The very scene this copy loaded: another copy may have loaded the same scene again.
    // Before the load check has found it, it is the newest load of the build index.
    Engine::SceneManager& scenes = Engine::Application::Current().Scenes();
    Engine::Scene* scene =
        sceneHandle_ != 0 ? LoadedSceneWithHandle(scenes, sceneHandle_)
                          : NewestSceneWithBuildIndex(scenes, m_sceneReference.SceneBuildIndex());
    if (scene == nullptr) {
        Engine::Log::Warning("SceneLevel of " + m_id + ": its scene is not loaded");
        return nullptr;
    }
    return scenes.UnloadSceneAsync(*scene);
}

Engine::Routine SceneLevelData::CheckUnloadProgression(
    std::shared_ptr<Engine::SceneOperation> pendingLoad, Action onFinish) {
    std::shared_ptr<Engine::SceneOperation> operation = m_asyncOperation;
    if (pendingLoad != nullptr) {
        while (!pendingLoad->IsDone()) {
            co_await Engine::NextFrame{};
        }
        operation = StartUnload();
        m_asyncOperation = operation;
    }
    while (operation != nullptr && !operation->IsDone()) {
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitForSeconds{0.0f};
    if (onFinish) {
        onFinish();
    }
}

}  // namespace ZandorTools::LevelManager
