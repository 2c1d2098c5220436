#pragma once

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace Engine {

// Marks a scene object (with its children and components) or a component for destruction at
// the end of the current frame. Safe to call twice and on objects already gone.
void Destroy(Object& object);
void Destroy(Object* object);
template <class T>
void Destroy(const Ref<T>& ref) {
    Destroy(ref.Get());
}
// Destroys at once, running OnDisable/OnDestroy. For engine code and tests, never while the
// object's own callbacks run.
void DestroyImmediate(Object& object);

// Moves the object's root into the survive-scene-loads scene.
void DontDestroyOnLoad(SceneObject& object);

inline SceneObject& Instantiate(const Template& source, Transform* parent = nullptr) {
    return source.Instantiate(parent);
}

namespace Detail {
// Calls `visit(T&)` for each component of type T in hierarchy order (see FindFirstObjectOfType)
// until it returns false.
template <class T, class F>
void VisitComponentsOfType(bool includeInactive, F&& visit) {
    Application::Current().Scenes().VisitRoots([&](SceneObject& root) {
        return root.VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            if (object.IsPendingDestroy()) {
                return true;
            }
            for (Component* component : object.Components()) {
                if (component->IsPendingDestroy() || (!includeInactive && !component->Enabled())) {
                    continue;
                }
                if (auto* found = dynamic_cast<T*>(component); found != nullptr) {
                    if (!visit(*found)) {
                        return false;
                    }
                }
            }
            return true;
        });
    });
}
}  // namespace Detail

// The first live component of type T (or a subclass) in hierarchy order: loaded scenes in load
// order, each root in order, depth first; then the survive-scene-loads scene. Objects waiting
// for destruction are skipped, and inactive objects and disabled components unless
// includeInactive.
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    T* result = nullptr;
    Detail::VisitComponentsOfType<T>(includeInactive, [&](T& found) {
        result = &found;
        return false;
    });
    return result;
}

// Every such component, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Detail::VisitComponentsOfType<T>(includeInactive, [&](T& found) {
        out.push_back(&found);
        return true;
    });
    return out;
}

}  // namespace Engine
