#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Clips the graphics of its subtree (its own included) to its rectangle: parts outside are not
// drawn (the draw items carry the clip rectangle) and pointers outside do not hit them. Nested
// masks clip to the intersection. The clip is the screen-space bounds of the rectangle, so a
// rotated mask clips to its bounding box.
class RectMask2D final : public UIBehaviour {
public:
    RectMask2D() = default;
};

}  // namespace Engine
