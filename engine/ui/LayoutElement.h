#pragma once

#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Overrides the layout sizes of its object for the layout groups above it (canvas units; a
// negative value, the default, leaves the size to the object's other elements), or takes the
// object out of its group's layout altogether.
class LayoutElement final : public UIBehaviour, public ILayoutElement {
public:
    LayoutElement() = default;

    // Default false.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void IgnoreLayout(bool value);
    float MinWidth() const { return min_[0]; }
    void MinWidth(float value) { Set(min_[0], value); }
    float MinHeight() const { return min_[1]; }
    void MinHeight(float value) { Set(min_[1], value); }
    float PreferredWidth() const { return preferred_[0]; }
    void PreferredWidth(float value) { Set(preferred_[0], value); }
    float PreferredHeight() const { return preferred_[1]; }
    void PreferredHeight(float value) { Set(preferred_[1], value); }
    // Share of the space left over after preferred sizes (relative to the siblings').
    float FlexibleWidth() const { return flexible_[0]; }
    void FlexibleWidth(float value) { Set(flexible_[0], value); }
    float FlexibleHeight() const { return flexible_[1]; }
    void FlexibleHeight(float value) { Set(flexible_[1], value); }
    // Default 1 (above the automatic elements' 0).
    int LayoutPriority() const override { return priority_; }
    void LayoutPriority(int value);

    float MinSize(int axis) const override { return min_[axis != 0 ? 1 : 0]; }
    float PreferredSize(int axis) const override { return preferred_[axis != 0 ? 1 : 0]; }
    float FlexibleSize(int axis) const override { return flexible_[axis != 0 ? 1 : 0]; }

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Set(float& field, float value);
    void Changed();

    bool ignoreLayout_ = false;
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
    int priority_ = 1;
};

}  // namespace Engine
