#include "zandortools/Core/Startup/SingletonAutoInitializeRegistry.h"

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"

namespace ZandorTools::Core::Startup {

void SingletonAutoInitializeRegistry::CreateAll() {
    Engine::Application* app = Engine::Application::CurrentOrNull();
    if (app == nullptr) {
        return;
    }
    Engine::SceneManager& scenes = app->Scenes();
    const bool hadActiveScene = scenes.ActiveScene() != nullptr;
    // Copy: a component's Awake may register further classes.
    const std::vector<Entry> entries = Entries();
    for (const Entry& entry : entries) {
        Engine::SceneObject& object = Engine::SceneObject::Create(entry.name);
        entry.addComponent(object);
        Engine::DontDestroyOnLoad(object);
    }
    // Before the first scene, creating an object makes a stand-in scene to hold it. Once every
    // object has moved out, drop it, so that the first scene load finds the world as it was.
    Engine::Scene* standIn = scenes.ActiveScene();
    if (!hadActiveScene && standIn != nullptr && standIn->RootCount() == 0) {
        scenes.UnloadScene(*standIn);
    }
}

}  // namespace ZandorTools::Core::Startup
