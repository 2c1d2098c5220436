/*
 * Runs bursts of copied coin images as routines. Awake picks and hides the image to copy; Animate
 * checks that a routine can run and starts Burst, which makes the copies, tweens them outward,
 * waits, tweens them to the destination, waits again, destroys them and calls back. Each burst
 * holds its own copies, while _imgs gathers those of all running bursts so that OnDisable can
 * remove them when the routines stop.
 */
#include "zandortools/Currency/CurrencyAnimator.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The state of the template image that a copy must show and where it sits.
void CopyImageState(const Engine::Image& from, Engine::Image& to) {
    to.Sprite(from.Sprite());
    to.Color(from.Color());
    to.RaycastTarget(from.RaycastTarget());
    to.ImageType(from.ImageType());
    to.FillMethod(from.FillMethod());
    to.FillAmount(from.FillAmount());
    to.FillOrigin(from.FillOrigin());
    to.FillClockwise(from.FillClockwise());
    to.PreserveAspect(from.PreserveAspect());
}

void CopyRectState(const Engine::RectTransform& from, Engine::RectTransform& to) {
    to.AnchorMin(from.AnchorMin());
    to.AnchorMax(from.AnchorMax());
    to.Pivot(from.Pivot());
    to.SizeDelta(from.SizeDelta());
    to.AnchoredPosition(from.AnchoredPosition());
}

}  // namespace

void CurrencyAnimator::Awake() {
    // The animator's own object is not a candidate: deactivating it would stop the animator.
    Engine::Image* sample = nullptr;
    for (const Engine::Transform* child : GetTransform().Children()) {
        sample = child->Owner().GetComponentInChildren<Engine::Image>(true);
        if (sample != nullptr) {
            break;
        }
    }
    // Stays empty when no child has an image; Animate then warns and MakeCopy returns nothing.
    _sampleImg = sample;
    if (sample != nullptr) {
        // Hidden so that it does not show as an extra coin between or during bursts.
        sample->Owner().SetActive(false);
    }
}

void CurrencyAnimator::OnDisable() {
    // Deactivation stops the bursts' routines; their copies would otherwise hang where they were.
    for (const Engine::Ref<Engine::SceneObject>& copy : _imgs) {
        Engine::Destroy(copy);
    }
    // A stopped Burst never reaches the step that takes its copies off this list, so it is emptied
    // here.
    _imgs.clear();
}

void CurrencyAnimator::Animate(Engine::Ref<Engine::SceneObject> pDestination,
                               std::function<void()> pOnCompleteCallback) {
    if (!IsActiveAndEnabled()) {
        // No routine can run here; the caller still waits for its callback.
        Engine::Log::Warning("[CurrencyAnimator] Animate on an inactive animator: no coins shown");
        if (pOnCompleteCallback) {
            pOnCompleteCallback();
        }
        return;
    }
    // A count of 0 is a valid way to show nothing, so only a positive count earns the warning. The
    // burst starts in both cases: with no copies its waits are 0 seconds long and it still calls
    // back.
    if (!_sampleImg && currencyImgCount > 0) {
        Engine::Log::Warning("[CurrencyAnimator] " + Name() +
                             " has no image child to copy: no coins shown");
    }
    // Both arguments move into the routine's own parameters, which outlive this call and last
    // across its waits.
    StartRoutine(Burst(std::move(pDestination), std::move(pOnCompleteCallback)));
}

Engine::Ref<Engine::SceneObject> CurrencyAnimator::MakeCopy() {
    Engine::Image* sample = _sampleImg.Get();
    if (sample == nullptr) {
        return {};
    }
    const Engine::SceneObject& source = sample->Owner();
    Engine::Transform& parent = GetTransform();
    Engine::SceneObject* copy = nullptr;
    // An object made from a template is instantiated from it again, which brings its other
    // components along. Otherwise a bare object is created, and the rectangle and image are added
    // below.
    if (const Engine::Template* origin = source.SourceTemplate(); origin != nullptr) {
        copy = &Engine::Instantiate(*origin, &parent);
    } else {
        copy = &Engine::SceneObject::Create(source.Name(), &parent);
    }
    Engine::RectTransform* rect = copy->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        rect = &copy->AddComponent<Engine::RectTransform>();
    }
    if (const auto* sampleRect = source.GetComponent<Engine::RectTransform>();
        sampleRect != nullptr) {
        CopyRectState(*sampleRect, *rect);
    }
    Engine::Image* image = copy->GetComponent<Engine::Image>();
    if (image == nullptr) {
        image = &copy->AddComponent<Engine::Image>();
    }
    // Copied from the live sample, whose sprite or colour may have been changed since it was
    // instantiated.
    CopyImageState(*sample, *image);
    const Engine::Transform& from = source.GetTransform();
    Engine::Transform& to = copy->GetTransform();
    to.LocalRotation(from.LocalRotation());
    to.LocalScale(from.LocalScale());
    // The sample itself is inactive, so the copy is switched on explicitly.
    copy->SetActive(true);
    return copy;
}

Engine::Routine CurrencyAnimator::Burst(Engine::Ref<Engine::SceneObject> destination,
                                        std::function<void()> onComplete) {
    // This burst's own copies: a second burst started meanwhile keeps its own.
    std::vector<Engine::Ref<Engine::SceneObject>> copies;
    for (int i = 0; i < currencyImgCount; ++i) {
        Engine::Ref<Engine::SceneObject> copy = MakeCopy();
        // MakeCopy comes back empty only when there is no sample, so further tries in this loop
        // would fail too.
        if (!copy) {
            break;
        }
        copies.push_back(copy);
        _imgs.push_back(copy);
    }

    // The wait must cover the slowest copy: durations of 0.31, 0.38 and 0.35 s give a wait of 0.38
    // s.
    float longest = 0.0f;
    const glm::vec3 origin = GetTransform().Position();
    for (const Engine::Ref<Engine::SceneObject>& copy : copies) {
        const float duration = Engine::Random::Range(minSpawnDuration, maxSpawnDuration);
        const float x = Engine::Random::Range(-spawnPosRange, spawnPosRange);
        const float y = Engine::Random::Range(-spawnPosRange, spawnPosRange);
        longest = std::max(longest, duration);
        if (Engine::SceneObject* object = copy.Get(); object != nullptr) {
            Engine::Tweens::DOMove(object->GetTransform(), origin + glm::vec3(x, y, 0.0f), duration)
                .SetEase(Engine::Ease::OutSine);
        }
    }
    co_await Engine::WaitForSeconds{longest};

    longest = 0.0f;
    // Looked up only after the wait, because the destination may be destroyed or moved during the
    // spread. The raw pointer is not used past the next wait.
    const Engine::SceneObject* target = destination.Get();
    if (target == nullptr && !copies.empty()) {
        Engine::Log::Warning("[CurrencyAnimator] The destination is gone: the coins stay put");
    }
    // The zero vector is only a filler: without a target no tween is started below.
    const glm::vec3 end = target != nullptr ? target->GetTransform().Position() : glm::vec3(0.0f);
    for (const Engine::Ref<Engine::SceneObject>& copy : copies) {
        const float duration =
            Engine::Random::Range(minMoveToDestinationDuration, maxMoveToDestinationDuration);
        // Counted even when the copy or the target is gone, so the callback keeps its usual
        // timing.
        longest = std::max(longest, duration);
        if (Engine::SceneObject* object = copy.Get(); object != nullptr && target != nullptr) {
            Engine::Tweens::DOMove(object->GetTransform(), end, duration)
                .SetEase(Engine::Ease::InBack);
        }
    }
    co_await Engine::WaitForSeconds{longest};

    for (const Engine::Ref<Engine::SceneObject>& copy : copies) {
        Engine::Destroy(copy);
        // Removes only this burst's copies; those of another running burst stay listed.
        std::erase(_imgs, copy);
    }
    if (onComplete) {
        // Runs last, when this burst's copies are already off the list, so the callback may start
        // a new burst.
        onComplete();
    }
}
