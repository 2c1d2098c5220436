/*
 * Assigns a layer to one object or, depth first, to its whole subtree, each parent before its
 * children.
 */
#include "zandortools/Core/Extensions/SceneObjectX.h"

namespace ZandorTools::Core::Extensions {

void SceneObjectX::SetLayer(Engine::SceneObject& obj, int layer, bool recursively) {
    obj.Layer(layer);
    if (!recursively) {
        return;
    }
    for (Engine::Transform* child : obj.GetTransform().Children()) {
        SetLayer(child->Owner(), layer, true);
    }
}

}  // namespace ZandorTools::Core::Extensions
