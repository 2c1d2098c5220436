#include "zandortools/Core/Extensions/TransformX.h"

namespace ZandorTools::Core::Extensions {

std::vector<Engine::Transform*> TransformX::GetOnlyChildren(const Engine::Transform& container) {
    return container.Children();
}

void TransformX::SafeDestroyChildren(Engine::Transform& container, bool forceImmediate) {
    // A copy, in case destroying ever detaches children right away.
    const std::vector<Engine::Transform*> children = container.Children();
    for (Engine::Transform* child : children) {
        ObjectX::SafeDestroy(&child->Owner(), forceImmediate);
    }
}

}  // namespace ZandorTools::Core::Extensions
