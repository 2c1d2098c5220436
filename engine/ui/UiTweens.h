#pragma once

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace Engine {

class AlphaGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

// Tweens of UI values. Each takes the component as its target (for Tweens::Kill,
// IsTweening...) and dies silently with it. Durations in seconds; positions and sizes in canvas
// units. Scale and rotation tween the Transform (Tweens::DOScale and friends).
class UiTweens {
public:
    UiTweens() = delete;

    static Tween DOFade(AlphaGroup& group, float endAlpha, float duration);
    // The graphic's colour alpha.
    static Tween DOFade(Graphic& graphic, float endAlpha, float duration);
    static Tween DOColor(Graphic& graphic, Color endValue, float duration);
    static Tween DOAnchorPos(RectTransform& rect, glm::vec2 endValue, float duration);
    static Tween DOAnchorPosX(RectTransform& rect, float endValue, float duration);
    static Tween DOAnchorPosY(RectTransform& rect, float endValue, float duration);
    static Tween DOSizeDelta(RectTransform& rect, glm::vec2 endValue, float duration);
    static Tween DOAnchorMin(RectTransform& rect, glm::vec2 endValue, float duration);
    static Tween DOAnchorMax(RectTransform& rect, glm::vec2 endValue, float duration);
    static Tween DOFillAmount(Image& image, float endValue, float duration);
    static Tween DOValue(Slider& slider, float endValue, float duration);
    static Tween DONormalizedPos(ScrollRect& scroll, glm::vec2 endValue, float duration);
    static Tween DOVerticalNormalizedPos(ScrollRect& scroll, float endValue, float duration);
    static Tween DOHorizontalNormalizedPos(ScrollRect& scroll, float endValue, float duration);
};

}  // namespace Engine
