/*
 * Rebuilds a row of cells from the styles the game manager reports as available. ShowButtons first
 * retires the present children, then creates a button per style and fills the rest of the row with
 * empty cells. Without a game manager the list is empty and the row is padding alone.
 */
#include "game/Menus/StyleSelector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/Game/GameManager.h"
#include "game/Menus/StyleButton.h"

namespace Menus {

void StyleSelector::ShowButtons() {
    Engine::Transform& row = GetTransform();
    // Destruction waits for the end of the frame: the old cells leave the layout now.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(row.Children())) {
        child->Owner().SetActive(false);
        Engine::Destroy(child->Owner());
    }
    styleButtons.clear();

    const Game::GameManager* game = Game::GameManager::Instance();
    const std::vector<const Game::FightingStyle*> owned =
        game != nullptr ? game->AvailableStyles() : std::vector<const Game::FightingStyle*>{};
    const int count = static_cast<int>(owned.size());
    // With 2 owned styles, cells 0 and 1 are buttons and 2 and 3 are empty; with 6 there are six
    // buttons and no padding.
    for (int i = 0; i < std::max(MinCells, count); ++i) {
        if (i < count) {
            if (styleButtonPrefab == nullptr) {
                Engine::Log::Warning("StyleSelector: no style button template");
                // A skipped style gets no entry in styleButtons, so positions there match the
                // owned list only when nothing was skipped.
                continue;
            }
            Engine::SceneObject& cell = styleButtonPrefab->Instantiate(&row);
            StyleButton* button = cell.GetComponent<StyleButton>();
            if (button == nullptr) {
                Engine::Log::Error("StyleSelector: the style button template has no StyleButton");
                continue;
            }
            button->Initialize(owned[static_cast<size_t>(i)], i);
            styleButtons.emplace_back(button);
        } else if (EmptyButtonPrefab != nullptr) {
            EmptyButtonPrefab->Instantiate(&row);
        }
    }
}

}  // namespace Menus
