/*
 * Fills a scroll view with cards built from a template and moves it with a tween. The tween writes
 * only positionValue, and LateUpdate hands that value to the view, so scrolls and SetPosition meet
 * in one field. The end of a scroll is passed on through onAnimationEnd.
 */
#include "game/Menus/CasinoRoll.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Menus/BonusCard.h"

namespace Menus {

namespace {

// Null when the reference is empty or the view has no content, so callers need a single check.
Engine::Transform* ContentOf(const Engine::Ref<Engine::ScrollRect>& scroller) {
    Engine::ScrollRect* view = scroller.Get();
    Engine::RectTransform* content = view != nullptr ? view->Content() : nullptr;
    return content != nullptr ? &content->GetTransform() : nullptr;
}

}  // namespace

void CasinoRoll::FillRoll(const std::vector<const Game::FightingStyle*>& bonuses) {
    Engine::Transform* content = ContentOf(scroller);
    if (content == nullptr) {
        Engine::Log::Warning("CasinoRoll: " + Name() + " has no scroll content; reel left empty");
        return;
    }
    // Destruction waits for the end of the frame: the old cards leave the layout now.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(content->Children())) {
        // The loop walks a copy of the child list, so changes to the hierarchy can't disturb it.
        child->Owner().SetActive(false);
        Engine::Destroy(child->Owner());
    }
    // Checked after the old cards are dealt with, so a missing template gives an empty reel, not
    // the previous one.
    if (rollingPrefab == nullptr) {
        Engine::Log::Warning("CasinoRoll: " + Name() + " has no card template; reel left empty");
        return;
    }
    for (const Game::FightingStyle* style : bonuses) {
        Engine::SceneObject& card = rollingPrefab->Instantiate(content);
        card.GetTransform().LocalScale(glm::vec3(1.0f));
        if (BonusCard* face = card.GetComponent<BonusCard>(); face != nullptr) {
            face->Setup(style);
            face->Show(true);
        }
    }
}

void CasinoRoll::AnimateScroll(float to, float duration, float from, float delay) {
    if (scrollTween.IsActive() && scrollTween.IsPlaying()) {
        scrollTween.Kill(false);
    }
    // Set before the delay starts, so the reel waits at `from` and not at its last position.
    positionValue = from;
    ApplyPosition();
    Engine::Ref<CasinoRoll> self = this;
    scrollTween = Engine::Tweens::To([self] { return self ? self->positionValue : 0.0f; },
                                     [self](float value) {
                                         if (CasinoRoll* roll = self.Get(); roll != nullptr) {
                                             roll->positionValue = value;
                                         }
                                     },
                                     to, duration)
                      .SetEase(scrollAnimationEasing)
                      .SetDelay(delay)
                      .SetGuard(*this)
                      .OnComplete([self] {
                          // Applied here without waiting for LateUpdate, so listeners find the
                          // view already at its end position.
                          if (CasinoRoll* roll = self.Get(); roll != nullptr) {
                              roll->ApplyPosition();
                              roll->onAnimationEnd.Invoke();
                          }
                      });
}

void CasinoRoll::AnimateScroll(float delay) {
    AnimateScroll(1.0f, defaultDuration, 0.0f, delay);
}

void CasinoRoll::SetPosition(float value) {
    positionValue = value;
    ApplyPosition();
}

void CasinoRoll::Show(bool value) {
    if (auto* group = Owner().GetComponent<Engine::AlphaGroup>(); group != nullptr) {
        group->Alpha(value ? 1.0f : 0.0f);
    }
}

size_t CasinoRoll::CardCount() const {
    const Engine::Transform* content = ContentOf(scroller);
    if (content == nullptr) {
        return 0;
    }
    size_t count = 0;
    for (const Engine::Transform* child : content->Children()) {
        // Cards being destroyed can still be children: refilling a reel of 5 with 5 new styles may
        // leave 10 children until the frame ends, and this counts 5.
        if (!child->Owner().IsPendingDestroy() && child->Owner().GetComponent<BonusCard>()) {
            ++count;
        }
    }
    return count;
}

void CasinoRoll::LateUpdate() {
    // Runs with or without a scroll, so a position set directly on the view is overwritten; move
    // the reel through SetPosition.
    ApplyPosition();
}

void CasinoRoll::OnDestroy() {
    // Stopped without completing, so a reel being destroyed doesn't raise onAnimationEnd.
    scrollTween.Kill(false);
}

void CasinoRoll::ApplyPosition() {
    if (Engine::ScrollRect* view = scroller.Get(); view != nullptr) {
        view->VerticalNormalizedPosition(positionValue);
    }
}

}  // namespace Menus
