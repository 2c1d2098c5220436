#pragma once

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Draws a copy of the graphic on the same object behind it, offset by EffectDistance() (canvas
// units, in the graphic's own axes) in EffectColor(). With UseGraphicAlpha() (default) the
// copy's alpha is also multiplied by each drawn item's alpha.
class Shadow : public UIBehaviour {
public:
    Shadow() = default;

    // Default (0, 0, 0, 0.5).
    Color EffectColor() const { return color_; }
    void EffectColor(Color value) { color_ = value; }
    // Default (1, −1): right and down.
    glm::vec2 EffectDistance() const { return distance_; }
    void EffectDistance(glm::vec2 value) { distance_ = value; }
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void UseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

    // How many copies, and the offset of copy `index` (the base draws one).
    virtual int CopyCount() const { return 1; }
    virtual glm::vec2 CopyOffset(int index) const {
        (void)index;
        return distance_;
    }

private:
    Color color_{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 distance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

// A shadow in the four diagonal directions: an outline around the graphic.
class Outline final : public Shadow {
public:
    Outline() = default;

    int CopyCount() const override { return 4; }
    glm::vec2 CopyOffset(int index) const override {
        const glm::vec2 d = EffectDistance();
        return {(index & 1) != 0 ? -d.x : d.x, (index & 2) != 0 ? -d.y : d.y};
    }
};

}  // namespace Engine
