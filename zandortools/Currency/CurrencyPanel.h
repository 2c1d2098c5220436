#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace ZandorTools::Currency {

// An on-screen display of the CurrencyManager's balance: the currency icon coins fly to, and a
// number that counts up or down to each new balance in equal steps.
//
// Created: registers with CurrencyManager::AddCurrencyPanel (never unregistered; the manager
// skips panels destroyed since). Enabled: shows the manager's balance at once. A count
// animation is a routine on the panel, so it stops when the panel's object is disabled; one
// runs at a time, and a new one starts from the number shown at that moment.
class CurrencyPanel : public Engine::Component {
public:
    // --- Set in the scene ---
    // The currency icon; its rectangle is where coins fly to.
    Engine::Ref<Engine::Image> _image;
    // The number goes to `_richLabel` when set, else to `_text`. Default false.
    bool _useRichLabel = false;
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Text> _richLabel;
    // Seconds of a count animation, its delay excluded. Default 0.5.
    float _earnSpendAnimationDuration = 0.5f;
    // Equal steps of a count animation. Default 5; fewer than 1 shows the target at once after
    // the delay.
    int _earnSpendAnimationNbSteps = 5;

    // --- Properties ---
    // The icon's rectangle, or nullptr without an icon. Valid for the current call only.
    Engine::RectTransform* ImageRectTransform() const;
    float EarnSpendAnimationDuration() const { return _earnSpendAnimationDuration; }
    // Set when a count animation starts; cleared when the panel is created and when an
    // animation is stopped (not when one ends).
    bool IsAnimationRunning() const { return isAnimationRunning_; }
    // The number shown.
    int Value() const { return _value; }
    // Shows `value` in plain decimal, then raises the value-updated event while
    // IsAnimationRunning() is set.
    void Value(int value);

    // Adds a listener of the shown number's changes during count animations.
    void AddOnValueUpdatedListener(std::function<void()> callback);
    // Stops the running count, sets IsAnimationRunning() and counts toward `value` after
    // `delay` seconds of game time: the step is (value - shown) / steps, truncated toward zero,
    // shown once per step time (duration / steps); then `value` exactly, then one more frame.
    void StartEarnSpendAnimation(int value, float delay);
    // Clears IsAnimationRunning() and stops the running count where it is (`value` is unused).
    void StopEarnSpendAnimation(int value);

protected:
    // Clears IsAnimationRunning() and registers with the manager.
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine Count(int target, float delay);

    bool isAnimationRunning_ = false;
    int _value = 0;
    Engine::Event<> _onValueUpdated;
    Engine::RoutineHandle counting_{};
};

}  // namespace ZandorTools::Currency
