/*
 * Turns the screen size into a scale factor for the canvas on the same object. Setters that affect
 * the factor store their value and call Refit, which makes a root canvas call back into
 * ComputeScaleFactor through its screen fit. Enabling and disabling take the same route.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

bool PositiveFinite(float v) {
    // The finite test also rejects NaN and infinity.
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

void CanvasScaler::UiScaleMode(ScaleMode value) {
    mode_ = value;
    Refit();
}

void CanvasScaler::ReferenceResolution(glm::vec2 value) {
    if (!PositiveFinite(value.x) || !PositiveFinite(value.y)) {
        Log::Warning("CanvasScaler '" + Name() +
                     "': ignored a reference resolution that is not "
                     "positive");
        return;
    }
    reference_ = value;
    Refit();
}

void CanvasScaler::ScreenMatchMode(ScreenMatch value) {
    match_ = value;
    Refit();
}

void CanvasScaler::MatchWidthOrHeight(float value) {
    if (std::isnan(value)) {
        return;
    }
    matchWidthOrHeight_ = MathUtil::Clamp01(value);
    Refit();
}

void CanvasScaler::ScaleFactor(float value) {
    if (!PositiveFinite(value)) {
        Log::Warning("CanvasScaler '" + Name() + "': ignored a scale factor that is not positive");
        return;
    }
    scaleFactor_ = value;
    Refit();
}

void CanvasScaler::ReferencePixelsPerUnit(float value) {
    if (!PositiveFinite(value)) {
        return;
    }
    // No Refit here, because this value plays no part in ComputeScaleFactor.
    referencePixelsPerUnit_ = value;
}

void CanvasScaler::OnUiEnable() {
    Refit();
}

void CanvasScaler::OnUiDisable() {
    Refit();
}

void CanvasScaler::Refit() {
    // Marks the layout for the next update; the refit below then corrects a root canvas's
    // rectangle at once. A nested or disabled canvas ignores that call.
    UiSystem::MarkLayoutChanged();
    if (Canvas* canvas = Owner().GetComponent<Canvas>(); canvas != nullptr) {
        canvas->RefitToScreen();
    }
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // A zero-sized screen would give a factor of 0 or a logarithm of minus infinity below.
    if (!PositiveFinite(screenSize.x) || !PositiveFinite(screenSize.y)) {
        return 1.0f;
    }
    const float wRatio = screenSize.x / reference_.x;
    const float hRatio = screenSize.y / reference_.y;
    switch (match_) {
        case ScreenMatch::Expand:
            // With a 1600x1200 screen and an 800x400 reference the ratios are 2 and 3. Expand
            // takes 2, giving an 800x600 canvas that is never smaller than the reference; Shrink
            // takes 3, giving about 533x400, never larger.
            return std::min(wRatio, hRatio);
        case ScreenMatch::Shrink:
            return std::max(wRatio, hRatio);
        case ScreenMatch::MatchWidthOrHeight:
        default: {
            // Blending the logarithms keeps the match symmetric: a screen twice as wide and half
            // as high as the reference gets factor 1 at match 0.5.
            const float logW = std::log2(wRatio);
            const float logH = std::log2(hRatio);
            // Ratios 2 and 8 have logarithms 1 and 3; a match of 0.5 gives 2, so the factor is 4.
            // Match 0 yields the width ratio and 1 the height ratio.
            return std::exp2(logW + (logH - logW) * matchWidthOrHeight_);
        }
    }
}

}  // namespace Engine
