#pragma once

#include "content/scene/menus/MenuPalette.h"
#include "engine/math/Color.h"
#include "engine/ui/UiTypes.h"

namespace Content {

// How a menu label looks. Sizes are em sizes in canvas units.
struct LabelStyle {
    // Default 40.
    float fontSize = 40.0f;
    Engine::Color color = MenuPalette::Text;
    bool bold = false;
    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter;
    // A dark outline that keeps light text readable over the 3D scene. Default true.
    bool outline = true;
    // For texts set while the game runs (names, numbers): the label shrinks to fit its
    // rectangle, down to `smallestSize`. Default false: the builder fits the authored text once.
    bool shrinkToFit = false;
    float smallestSize = 18.0f;
};

}  // namespace Content
