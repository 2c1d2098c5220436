/*
 * Forwards destruction to the running Application and moves whole hierarchies into the scene that
 * outlives loads.
 */
#include "engine/core/Objects.h"

namespace Engine {

void Destroy(Object& object) {
    Application::Current().ScheduleDestroy(object);
}

void Destroy(Object* object) {
    if (object != nullptr) {
        Destroy(*object);
    }
}

void DestroyImmediate(Object& object) {
    Application::Current().DestroyNow(object);
}

void DontDestroyOnLoad(SceneObject& object) {
    Transform* root = object.GetTransform().Root();
    SceneObject& top = root->Owner();
    Scene& persistent = Application::Current().Scenes().DontDestroyOnLoadScene();
    // Without this return, a repeated call would remove and re-add the root, changing its place in
    // the root order.
    if (top.GetScene() == &persistent) {
        return;
    }
    if (top.GetScene() != nullptr) {
        top.GetScene()->RemoveRoot(top);
    }
    top.MoveToScene(&persistent);
    persistent.AddRoot(top);
}

}  // namespace Engine
