#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Put beside a Canvas to let the event system hit test that canvas's graphics. A canvas without
// one (and without a parent canvas that has one) is drawn but never receives pointers.
class GraphicRaycaster final : public UIBehaviour {
public:
    GraphicRaycaster() = default;
};

}  // namespace Engine
