#pragma once

#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Content {

// Lays its children out as a row of equal slots, one per child by sibling index, `spacing`
// canvas units apart (half of it also inside the row's outer edges), each child stretched over
// its slot's full height.
//
// Unlike the engine's layout groups it keeps a slot for every child, active or not: the fight
// input hides the attack buttons it is not showing yet (during the tutorial only one is shown),
// and the one that is shown must stay in its own slot instead of spreading over the row. The
// slots are anchors, so they follow the row's size by themselves; the children are placed again
// whenever the canvas sees them come or go.
class AttackSlotRow final : public Engine::UIBehaviour, public Engine::ILayoutGroupController {
public:
    AttackSlotRow() = default;

    // The number of slots the row is divided into; more children than slots share the row
    // among them all. Default 4.
    int slotCount = 4;
    // Canvas units between neighbouring slots. Default 20.
    float spacing = 20.0f;

    bool NeedsLayout() const override { return dirty_; }
    void MarkLayoutDirty() override;
    void ApplyChildLayout() override;
    bool DependsOnChildLayoutInput() const override { return false; }

protected:
    void OnUiEnable() override;

private:
    bool dirty_ = true;
};

}  // namespace Content
