#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "zandortools/Core/Extensions/ObjectX.h"

namespace ZandorTools::Core::Extensions {

// Child queries and clean-up on a transform's direct children. Stateless. The returned pointers
// are valid only until the calling function returns (keep Ref<T> across frames).
class TransformX {
public:
    TransformX() = delete;

    // The direct children, in sibling order.
    static std::vector<Engine::Transform*> GetOnlyChildren(const Engine::Transform& container);

    // Of the direct children (in order), the first component of type T on each child that has
    // one. Inactive children count too.
    template <class T>
    static std::vector<T*> GetOnlyChildrenOfType(const Engine::Transform& container) {
        std::vector<T*> out;
        for (Engine::Transform* child : container.Children()) {
            if (T* component = child->Owner().template GetComponent<T>(); component != nullptr) {
                out.push_back(component);
            }
        }
        return out;
    }

    // SafeDestroy of the scene object of every direct child (deferred to the end of the frame,
    // so the children are still listed until then).
    static void SafeDestroyChildren(Engine::Transform& container, bool forceImmediate = false);

    // SafeDestroy of the scene object of every direct child that carries a T.
    template <class T>
    static void SafeDestroyChildrenOfType(Engine::Transform& container,
                                          bool forceImmediate = false) {
        for (T* component : GetOnlyChildrenOfType<T>(container)) {
            ObjectX::SafeDestroy(&component->Owner(), forceImmediate);
        }
    }
};

}  // namespace ZandorTools::Core::Extensions
