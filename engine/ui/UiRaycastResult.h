#pragma once

#include "engine/core/Ref.h"

namespace Engine {

class Canvas;
class Graphic;
class SceneObject;

// What a pointer hit: the graphic, its object and the canvas it was drawn in.
struct UiRaycastResult {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;
    // The sorting canvas (root or nested with its own sort order).
    Ref<Canvas> canvas;
    int sortingOrder = 0;

    bool IsHit() const { return !object.Id().IsNone(); }
    void Clear() { *this = UiRaycastResult{}; }
};

}  // namespace Engine
