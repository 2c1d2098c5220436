#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace ZandorTools::Currency {

// An on-screen display of the balance. This part holds what the coin flights need: the currency
// icon they aim at, and the registration with the CurrencyManager when the panel is created.
class CurrencyPanel : public Engine::Component {
public:
    // The currency icon (scene value); its rectangle is where coins fly to.
    Engine::Ref<Engine::Image> _image;

    // The icon's rectangle, or nullptr without an icon. Valid for the current call only.
    Engine::RectTransform* ImageRectTransform() const;

protected:
    // Registers with CurrencyManager::AddCurrencyPanel.
    void Awake() override;
};

}  // namespace ZandorTools::Currency
