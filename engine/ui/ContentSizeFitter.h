#pragma once

#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Sizes its own rectangle to its content during the canvas update: the minimum or preferred
// size that the layout elements on the same object report (a layout group's children, a text's
// words), keeping the anchors. A rectangle that a parent layout group sizes should not also
// have a fitter on the same axis.
class ContentSizeFitter final : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;

    // Defaults Unconstrained.
    FitMode HorizontalFit() const { return fit_[0]; }
    void HorizontalFit(FitMode value);
    FitMode VerticalFit() const { return fit_[1]; }
    void VerticalFit(FitMode value);

    bool NeedsLayout() const override { return dirty_; }
    void MarkLayoutDirty() override;
    void ApplySelfLayout() override;

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    bool dirty_ = true;
};

}  // namespace Engine
