#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"

namespace ZandorTools::Menus {

// The animated content of a menu: the rectangle that menu transitions move and the alpha group
// they fade. Transitions move, scale and fade the body, never the menu's root object, so the
// root keeps its place in the layout while the content animates.
//
// Both references are set when the scene is built; one that is left empty is taken from this
// component's own object on first read (empty again if that object has none).
class Body : public Engine::Component {
public:
    Body() = default;

    // The content's rectangle (its anchored position, in canvas units, is what moves).
    Engine::Ref<Engine::RectTransform> rectTransform;
    // The content's alpha group (its alpha, 0..1, is what fades).
    Engine::Ref<Engine::AlphaGroup> canvasGroup;

    Engine::RectTransform* RectTransform();
    Engine::AlphaGroup* CanvasGroup();
};

}  // namespace ZandorTools::Menus
