#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "zandortools/LevelManager/LevelConfigBase.h"
#include "zandortools/LevelManager/LevelData.h"
#include "zandortools/LevelManager/SceneReference.h"

namespace ZandorTools::LevelManager {

// A level whose content is a scene of the build list, loaded additively. Loading takes a few
// frames and is watched by timed routines on the SceneLevelData::Coroutine host; the scene must
// hold a SceneLevel on one of its root objects or their children.
//
// Timeline of a load started outside a frame: the progress callback receives 0 at once (and on
// every frame until the engine has loaded the scene, at the start of the next frame); one frame
// later the content is in place and onFinish runs.
class SceneLevelData : public LevelData {
public:
    // Hosts the timed routines of scene levels (SceneLevelDataCoroutine.h).
    class Coroutine;

    SceneLevelData() = default;
    explicit SceneLevelData(std::string id,
                            ZandorTools::LevelManager::SceneReference sceneReference = {},
                            const LevelConfigBase* config = nullptr)
        : LevelData(std::move(id)), m_sceneReference(std::move(sceneReference)), Config(config) {}
    // Authored fields only: no scene operation, no running routine.
    SceneLevelData(const SceneLevelData& other)
        : LevelData(other), m_sceneReference(other.m_sceneReference), Config(other.Config) {}
    // Stops this copy's routines: they refer to it.
    ~SceneLevelData() override;

    std::unique_ptr<LevelData> Clone() const override;
    const LevelConfigBase* GetConfig() const override { return Config; }

    const ZandorTools::LevelManager::SceneReference& SceneReference() const {
        return m_sceneReference;
    }
    void SceneReference(ZandorTools::LevelManager::SceneReference value) {
        m_sceneReference = std::move(value);
    }

    // The level's scene (loaded and unloaded by build index).
    ZandorTools::LevelManager::SceneReference m_sceneReference;
    // The level's tuning, the game's configuration asset. Not owned. Default none.
    const LevelConfigBase* Config = nullptr;
    // The scene load or unload this copy started last; null before the first.
    std::shared_ptr<Engine::SceneOperation> m_asyncOperation;

protected:
    // Starts the additive load of the scene by build index and its check routine, then logs
    // "Load SceneLevel of <id>". When the scene is in place: the first SceneLevel found under
    // its roots becomes this copy's Level (its LevelData this copy, its RootObjects the scene's
    // roots), the level manager's active level data becomes this copy, OnLevelCreated runs,
    // "CheckLoadProgression Ended " is logged and onFinish is called. A scene without a
    // SceneLevel logs an error and never calls onFinish; so does an unknown scene.
    void Load(ProgressAction onProgress, Action onFinish) override;
    // Starts unloading the scene by build index and its check routine, then logs
    // "Destroy SceneLevel of <id>". onFinish runs one frame after the engine has unloaded the
    // scene (also when the scene was not loaded). A load still under way is abandoned: its
    // onFinish is never called, and the scene is unloaded as soon as the engine has loaded it.
    void Unload(Action onFinish) override;

    // Called once the level's content is in place, before onFinish. Empty by default.
    virtual void OnLevelCreated(Levels::Level& level);

private:
    Engine::Routine CheckLoadProgression(std::shared_ptr<Engine::SceneOperation> operation,
                                         ProgressAction onProgress, Action onFinish);
    Engine::Routine CheckUnloadProgression(std::shared_ptr<Engine::SceneOperation> pendingLoad,
                                           Action onFinish);
    std::shared_ptr<Engine::SceneOperation> StartUnload();
    void StopRoutine(Engine::RoutineHandle& handle);

    // The scene this copy loaded (its handle), once the load check has found it; 0 before.
    int sceneHandle_ = 0;
    Engine::RoutineHandle loadRoutine_;
    std::vector<Engine::RoutineHandle> unloadRoutines_;
};

}  // namespace ZandorTools::LevelManager
