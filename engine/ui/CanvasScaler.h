#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Decides the scale factor of the root canvas it sits beside: how many screen pixels one canvas
// unit covers. With ScaleWithScreenSize (the default) a screen of the reference resolution gets
// factor 1, and other screens match its width, its height or a blend of both:
//
//   factor = 2 ^ lerp(log2(screen w / ref w), log2(screen h / ref h), matchWidthOrHeight)
//
// (Expand takes the smaller of the two ratios, so the whole reference area stays visible; Shrink
// the larger.) ConstantPixelSize uses ScaleFactor() as it stands.
class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatch { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;

    // Default ScaleWithScreenSize.
    ScaleMode UiScaleMode() const { return mode_; }
    void UiScaleMode(ScaleMode value);
    // Canvas units of the reference screen; default 946 × 2048.
    glm::vec2 ReferenceResolution() const { return reference_; }
    void ReferenceResolution(glm::vec2 value);
    // Default MatchWidthOrHeight.
    ScreenMatch ScreenMatchMode() const { return match_; }
    void ScreenMatchMode(ScreenMatch value);
    // 0 matches the width, 1 the height; default 0.75. Clamped to [0, 1].
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void MatchWidthOrHeight(float value);
    // The factor of ConstantPixelSize; default 1. Values <= 0 or not finite are refused.
    float ScaleFactor() const { return scaleFactor_; }
    void ScaleFactor(float value);
    // Sprite pixels per canvas unit at factor 1 (default 100, as the sprites' own).
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void ReferencePixelsPerUnit(float value);

    // The factor for a screen of `screenSize` pixels. A screen or reference with a side <= 0 (or
    // not finite) gives 1.
    float ComputeScaleFactor(glm::vec2 screenSize) const;

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Refit();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 reference_{946.0f, 2048.0f};
    ScreenMatch match_ = ScreenMatch::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.75f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace Engine
