#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {
class ScrollRect;
class Template;
}  // namespace Engine
namespace Game {
class FightingStyle;
}

namespace Menus {

// The spinning reel of a bonus slot: a vertical strip of cards in a scroll view, scrolled from
// its far end (normalised position 0) to its start (1), where the chosen card sits first.
class CasinoRoll : public Engine::Component {
public:
    // The scroll view whose content holds the reel's cards.
    Engine::Ref<Engine::ScrollRect> scroller;
    // Template of one reel card (a BonusCard on its root). Not owned; must outlive the reel.
    const Engine::Template* rollingPrefab = nullptr;
    // Ease of a scroll (progress 0..1 to factor). Default linear.
    Engine::AnimationCurve scrollAnimationEasing = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Seconds of a full scroll. Default 1.
    float defaultDuration = 1.0f;
    // The running scroll.
    Engine::Tween scrollTween;
    // The reel's normalised position, applied to the scroll view every frame.
    float positionValue = 0.0f;
    // Raised when a scroll reaches its end.
    Engine::Event<> onAnimationEnd;

    // Replaces the reel's cards by one card per style, in order.
    void FillRoll(const std::vector<const Game::FightingStyle*>& bonuses);
    // Scrolls from `from` to `to` over `duration` seconds of game time after `delay` seconds;
    // a scroll still running is dropped without its end.
    void AnimateScroll(float to, float duration, float from, float delay = 0.0f);
    // A full scroll from the far end to the start over defaultDuration.
    void AnimateScroll(float delay = 0.0f);
    void SetPosition(float value);
    // Alpha 1 or 0 on this object's AlphaGroup; nothing without one.
    void Show(bool value);

    // The cards now on the reel (not counting ones being destroyed), first card first.
    size_t CardCount() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyPosition();
};

}  // namespace Menus
