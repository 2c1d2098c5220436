/*
 * Keeps the ordered list of root pointers; removal preserves the order and ignores an absent
 * object.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

void Scene::AddRoot(SceneObject& object) {
    roots_.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

}  // namespace Engine
