/*
 * Wraps properties of UI components as tweens. Each function passes Make a getter and a setter for
 * one property along with the end value and duration; Make binds them to the component and
 * registers it as both target and guard. The setters go through the components' public setters, so
 * each step acts like an ordinary assignment from code. Two tweens that write the same property of
 * one component overwrite each other, while tweens of separate properties can run side by side.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Engine {

namespace {

// Capturing the component by reference is safe: the guard stops every access once it dies.
template <class C, class T, class Get, class Set>
Tween Make(C& component, const T& end, float duration, Get get, Set set) {
    // T is deduced from the end value, so its type decides what is interpolated: a float, a
    // glm::vec2 or a Color. The getter and setter are copied into the closures because they must
    // outlive this call; only the component is held by reference.
    return Tweens::To<T>([&component, get] { return get(component); },
                         [&component, set](const T& value) { set(component, value); }, end,
                         duration)
        .SetTarget(&component)
        .SetGuard(component);
}

}  // namespace

Tween UiTweens::DOFade(AlphaGroup& group, float endAlpha, float duration) {
    return Make(
        group, endAlpha, duration, [](AlphaGroup& g) { return g.Alpha(); },
        [](AlphaGroup& g, float v) { g.Alpha(v); });
}

Tween UiTweens::DOFade(Graphic& graphic, float endAlpha, float duration) {
    return Make(
        graphic, endAlpha, duration, [](Graphic& g) { return g.Color().a; },
        [](Graphic& g, float v) {
            // The colour is read again at each step and only its alpha replaced. A graphic turned
            // red halfway through a fade therefore stays red while the alpha moves on.
            Color c = g.Color();
            c.a = v;
            g.Color(c);
        });
}

// Writes all four channels, alpha included, so it competes with a DOFade running on the same
// graphic.
Tween UiTweens::DOColor(Graphic& graphic, Color endValue, float duration) {
    return Make(
        graphic, endValue, duration, [](Graphic& g) { return g.Color(); },
        [](Graphic& g, const Color& v) { g.Color(v); });
}

Tween UiTweens::DOAnchorPos(RectTransform& rect, glm::vec2 endValue, float duration) {
    return Make(
        rect, endValue, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, const glm::vec2& v) { r.AnchoredPosition(v); });
}

Tween UiTweens::DOAnchorPosX(RectTransform& rect, float endValue, float duration) {
    return Make(
        rect, endValue, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) {
            // Takes y from the rectangle at each step instead of remembering it, so DOAnchorPosX
            // and DOAnchorPosY can run together: with y tweened to 40 meanwhile, this setter
            // passes the current y through. DOAnchorPos writes both axes and would override
            // either.
            r.AnchoredPosition({v, r.AnchoredPosition().y});
        });
}

Tween UiTweens::DOAnchorPosY(RectTransform& rect, float endValue, float duration) {
    return Make(
        rect, endValue, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) {
            // The mirror case: x is read fresh, so movement along x from elsewhere is kept.
            r.AnchoredPosition({r.AnchoredPosition().x, v});
        });
}

Tween UiTweens::DOSizeDelta(RectTransform& rect, glm::vec2 endValue, float duration) {
    return Make(
        rect, endValue, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, const glm::vec2& v) { r.SizeDelta(v); });
}

// Moves only the minimum anchor; animating the whole anchored area takes a DOAnchorMax beside it.
Tween UiTweens::DOAnchorMin(RectTransform& rect, glm::vec2 endValue, float duration) {
    return Make(
        rect, endValue, duration, [](RectTransform& r) { return r.AnchorMin(); },
        [](RectTransform& r, const glm::vec2& v) { r.AnchorMin(v); });
}

Tween UiTweens::DOAnchorMax(RectTransform& rect, glm::vec2 endValue, float duration) {
    return Make(
        rect, endValue, duration, [](RectTransform& r) { return r.AnchorMax(); },
        [](RectTransform& r, const glm::vec2& v) { r.AnchorMax(v); });
}

Tween UiTweens::DOFillAmount(Image& image, float endValue, float duration) {
    return Make(
        image, endValue, duration, [](Image& i) { return i.FillAmount(); },
        [](Image& i, float v) { i.FillAmount(v); });
}

Tween UiTweens::DOValue(Slider& slider, float endValue, float duration) {
    return Make(
        slider, endValue, duration, [](Slider& s) { return s.Value(); },
        [](Slider& s, float v) { s.Value(v); });
}

// Drives both axes through one setter, so it should not overlap with the single-axis tweens below
// on the same scroll rect.
Tween UiTweens::DONormalizedPos(ScrollRect& scroll, glm::vec2 endValue, float duration) {
    return Make(
        scroll, endValue, duration, [](ScrollRect& s) { return s.NormalizedPosition(); },
        [](ScrollRect& s, const glm::vec2& v) { s.NormalizedPosition(v); });
}

Tween UiTweens::DOVerticalNormalizedPos(ScrollRect& scroll, float endValue, float duration) {
    return Make(
        scroll, endValue, duration, [](ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.VerticalNormalizedPosition(v); });
}

Tween UiTweens::DOHorizontalNormalizedPos(ScrollRect& scroll, float endValue, float duration) {
    return Make(
        scroll, endValue, duration, [](ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.HorizontalNormalizedPosition(v); });
}

}  // namespace Engine
