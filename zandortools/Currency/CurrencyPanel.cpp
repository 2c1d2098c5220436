/*
 * Shows a balance as a number, either at once or counted up or down over time. Value(int) is the
 * one path to the label and the event, used both on enabling and by the counting routine. Each
 * step of a count reads _value back, so that field carries the progress between them.
 */
#include "zandortools/Currency/CurrencyPanel.h"

#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Currency {

Engine::RectTransform* CurrencyPanel::ImageRectTransform() const {
    const Engine::Image* image = _image.Get();
    return image != nullptr ? image->GetRectTransform() : nullptr;
}

void CurrencyPanel::Awake() {
    isAnimationRunning_ = false;
    CurrencyManager::AddCurrencyPanel(*this);
}

void CurrencyPanel::OnEnable() {
    // A count cut short by the last disabling ends here: the panel shows the balance as it is.
    if (CurrencyManager::Instance() != nullptr) {
        Value(CurrencyManager::Value());
    }
}

void CurrencyPanel::Value(int value) {
    _value = value;
    // With no label assigned the number is still stored and the event can still be raised.
    if (Engine::Text* label = (_useRichLabel ? _richLabel : _text).Get(); label != nullptr) {
        label->SetText(std::to_string(value));
    }
    if (isAnimationRunning_) {
        _onValueUpdated.Invoke();
    }
}

void CurrencyPanel::AddOnValueUpdatedListener(std::function<void()> callback) {
    _onValueUpdated.AddListener(std::move(callback));
}

void CurrencyPanel::StartEarnSpendAnimation(int value, float delay) {
    // Without this stop, two counts would add their steps to the same _value.
    StopRoutine(counting_);
    isAnimationRunning_ = true;
    counting_ = StartRoutine(Count(value, delay));
}

void CurrencyPanel::StopEarnSpendAnimation(int /*value*/) {
    isAnimationRunning_ = false;
    StopRoutine(counting_);
    counting_ = {};
}

Engine::Routine CurrencyPanel::Count(int target, float delay) {
    const int steps = _earnSpendAnimationNbSteps;
    // In 64 bits: the shown number may be anything a caller wrote.
    const long long difference = static_cast<long long>(target) - _value;
    // From 10 to 33 in 5 steps, 23 / 5 gives 4: the panel shows 14, 18, 22, 26, 30, and the
    // closing Value(target) makes up the lost 3.
    const long long step = steps > 0 ? difference / steps : 0;
    const float stepSeconds =
        steps > 0 ? _earnSpendAnimationDuration / static_cast<float>(steps) : 0.0f;
    co_await Engine::WaitForSeconds{delay};
    for (int i = 0; i < steps; ++i) {
        Value(static_cast<int>(_value + step));
        co_await Engine::WaitForSeconds{stepSeconds};
    }
    Value(target);
    co_await Engine::NextFrame{};
}

}  // namespace ZandorTools::Currency
