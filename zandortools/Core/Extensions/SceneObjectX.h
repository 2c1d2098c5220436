#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "zandortools/Core/Extensions/ComponentX.h"

namespace ZandorTools::Core::Extensions {

// Scene-object helpers. Stateless. Returned pointers are valid only until the calling function
// returns (keep Ref<T> across frames).
class SceneObjectX {
public:
    SceneObjectX() = delete;

    // Sets the layer (0..31) of obj and, when recursively, of all its descendants (inactive
    // ones included).
    static void SetLayer(Engine::SceneObject& obj, int layer, bool recursively = false);

    // obj's component of type T, added when missing.
    template <class T>
    static T& GetOrAddComponent(Engine::SceneObject& obj) {
        if (T* found = obj.GetComponent<T>(); found != nullptr) {
            return *found;
        }
        return obj.AddComponent<T>();
    }

    // Adds a new T to obj (its Awake runs first, as for any AddComponent) and copies the values
    // of componentToCopy into it with ComponentX::CopyFieldsOf.
    template <class T>
    static T& CopyComponent(Engine::SceneObject& obj, const T& componentToCopy) {
        T& added = obj.AddComponent<T>();
        ComponentX::CopyFieldsOf(added, componentToCopy);
        return added;
    }

    // Of the live components of type T (active objects, enabled components, in hierarchy order
    // as Engine::FindObjectsOfType lists them), the one whose transform's world position is
    // nearest to center; the first found wins a tie. nullptr when there is none.
    template <class T>
    static T* FindClosestObjectsOfType(glm::vec3 center) {
        T* closest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (T* candidate : Engine::FindObjectsOfType<T>()) {
            const glm::vec3 offset = candidate->GetTransform().Position() - center;
            const float distanceSquared = glm::dot(offset, offset);
            if (closest == nullptr || distanceSquared < best) {
                closest = candidate;
                best = distanceSquared;
            }
        }
        return closest;
    }
};

}  // namespace ZandorTools::Core::Extensions
