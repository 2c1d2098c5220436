#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Template;
}

namespace Menus {

class StyleButton;

// The start screen's row of owned-style buttons, rebuilt at every ShowButtons: one button per
// owned style, padded with empty cells to at least MinCells. Cells are children of this object.
class StyleSelector : public Engine::Component {
public:
    static constexpr int MinCells = 4;

    // Template of a style button (a StyleButton on its root). Not owned; outlives the row.
    const Engine::Template* styleButtonPrefab = nullptr;
    // The buttons of the last ShowButtons, in owned order.
    std::vector<Engine::Ref<StyleButton>> styleButtons;
    // Template of an empty cell. Not owned.
    const Engine::Template* EmptyButtonPrefab = nullptr;

    void ShowButtons();
};

}  // namespace Menus
