/*
 * Turns an authored build index or path into calls on the running Application's scene manager.
 * Loads pass the authored key straight on, whereas unloads first look up a loaded scene and then
 * hand over that scene itself. Nothing is cached, so a changed field takes effect on the next
 * call.
 */
#include "zandortools/LevelManager/SceneReference.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace ZandorTools::LevelManager {

namespace {
Engine::SceneManager& Scenes() {
    return Engine::Application::Current().Scenes();
}
}  // namespace

bool SceneReference::IsRegisteredInBuildSettings() const {
    // The count is an exclusive bound: with 3 registered scenes, 0 to 2 pass, while 3 and the
    // default −1 fail. The path is not checked.
    return sceneBuildIndex >= 0 && sceneBuildIndex < Engine::SceneManager::RegisteredCount();
}

Engine::Scene* SceneReference::GetSceneByPath() const {
    return Scenes().GetSceneByName(scenePath);
}

Engine::Scene* SceneReference::GetSceneByBuildInex() const {
    return Scenes().GetSceneByBuildIndex(sceneBuildIndex);
}

void SceneReference::LoadSceneByPath(Engine::LoadSceneMode mode) const {
    Scenes().LoadScene(scenePath, mode);
}

void SceneReference::LoadSceneByBuildIndex(Engine::LoadSceneMode mode) const {
    Scenes().LoadScene(sceneBuildIndex, mode);
}

std::shared_ptr<Engine::SceneOperation> SceneReference::LoadSceneAsyncByPath(
    Engine::LoadSceneMode mode) const {
    return Scenes().LoadSceneAsync(scenePath, mode);
}

std::shared_ptr<Engine::SceneOperation> SceneReference::LoadSceneAsyncByBuildIndex(
    Engine::LoadSceneMode mode) const {
    return Scenes().LoadSceneAsync(sceneBuildIndex, mode);
}

std::shared_ptr<Engine::SceneOperation> SceneReference::UnloadSceneAsyncByPath() const {
    return UnloadLoadedScene(GetSceneByPath());
}

std::shared_ptr<Engine::SceneOperation> SceneReference::UnloadSceneAsyncByBuildIndex() const {
    return UnloadLoadedScene(GetSceneByBuildInex());
}

std::shared_ptr<Engine::SceneOperation> SceneReference::UnloadLoadedScene(
    Engine::Scene* scene) const {
    // Both unload variants end up here, and either lookup can come back null. Callers must test
    // the result, since null means no unload was started.
    if (scene == nullptr) {
        Engine::Log::Error("Cannot unload scene " + scenePath + " (build index " +
                           std::to_string(sceneBuildIndex) + "): it is not loaded");
        return nullptr;
    }
    return Scenes().UnloadSceneAsync(*scene);
}

}  // namespace ZandorTools::LevelManager
