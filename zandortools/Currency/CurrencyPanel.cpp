/*
 * Hands coin flights the rectangle of the panel's icon, and lists the panel with the
 * CurrencyManager on Awake so that it can be found as a target.
 */
#include "zandortools/Currency/CurrencyPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Currency {

Engine::RectTransform* CurrencyPanel::ImageRectTransform() const {
    const Engine::Image* image = _image.Get();
    return image != nullptr ? image->GetRectTransform() : nullptr;
}

void CurrencyPanel::Awake() {
    CurrencyManager::AddCurrencyPanel(*this);
}

}  // namespace ZandorTools::Currency
