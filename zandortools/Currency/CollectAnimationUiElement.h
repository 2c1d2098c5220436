#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "zandortools/Currency/AnimationType.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace ZandorTools::Currency {

// One coin on the interface that flies to the currency icon
// (CurrencyManager::GetCurrencyAnimationTargetUiPosition(), read once when the coin starts) and
// destroys itself on arrival. Runs when it first runs (Start), in game time. Deactivated in
// mid-flight it stops where it is and stays.
//
// Default: straight from its anchored position to the icon in `defaultDuration` seconds, its
// image fading from its starting colour toward the same colour at alpha 0 by the weight
// `defaultAlphaCurve`(progress) (clamped to 0..1).
// TwoSteps: out to a random point within ±300 of the start, then to the icon, each leg lasting
// its duration ± a random 0.2 s but never less than 0.1 s, with one frame on the middle point;
// the colour does not change. Positions are written as world positions (z = 0), which match
// anchored positions on the full-screen, unscaled `uiPanel` the coins live under.
class CollectAnimationUiElement : public Engine::Component {
public:
    AnimationType animationType = AnimationType::Default;
    // Seconds of game time, default 0.5.
    float defaultDuration = 0.5f;
    // Fade weight over progress 0..1 (scene value; an empty curve never fades).
    Engine::AnimationCurve defaultAlphaCurve;
    // Seconds of game time of the two legs, defaults 0.5.
    float twoStepsDuration1 = 0.5f;
    float twoStepsDuration2 = 0.5f;
    // The coin's image (optional) and its own rectangle (its object's rectangle when not set).
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::RectTransform> rectTransform;

    // The colour of `image` when the coin started (white before).
    Engine::Color InitImageColor() const { return _initImageColor; }

protected:
    void Start() override;

private:
    Engine::Routine DefaultAnimation(Engine::Ref<Engine::RectTransform> rect);
    Engine::Routine TwoStepsAnimation(Engine::Ref<Engine::RectTransform> rect);

    Engine::Color _initImageColor = Engine::Color::White();
};

}  // namespace ZandorTools::Currency
