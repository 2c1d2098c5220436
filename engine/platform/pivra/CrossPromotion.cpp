/*
 * Each call made on a CrossPromotion object goes straight to the one CrossPromotionOverlays it
 * owns, which holds the request flag, the UI objects and the accept count. Instance() fetches the
 * object from the current PublisherSdk, and the per-frame Tick() comes from there too and keeps
 * the promo square fitted.
 */
#include "engine/platform/pivra/CrossPromotion.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/pivra/CrossPromotionOverlays.h"
#include "engine/platform/pivra/PublisherSdk.h"
#include "engine/ui/Button.h"

namespace Engine::Pivra {

CrossPromotion& CrossPromotion::Instance() {
    return PublisherSdk::Current().Promotion();
}

CrossPromotion::CrossPromotion() : overlays_(std::make_unique<CrossPromotionOverlays>()) {}
// Defaulted here and not in the header, because the unique_ptr can only delete
// CrossPromotionOverlays where its full definition is included; the header just forward-declares
// it.
CrossPromotion::~CrossPromotion() = default;

void CrossPromotion::Tick() {
    overlays_->Tick();
}

void CrossPromotion::RequestSquare() {
    overlays_->RequestSquare();
}
void CrossPromotion::ShowSquare(const Engine::RectTransform& area) {
    overlays_->ShowSquare(area);
}
void CrossPromotion::HideSquare() {
    overlays_->HideSquare();
}
void CrossPromotion::ShowInterstitial() {
    overlays_->ShowInterstitial();
}
void CrossPromotion::ShowGdpr() {
    overlays_->ShowGdpr();
}

bool CrossPromotion::IsSquareRequested() const {
    return overlays_->IsSquareRequested();
}
bool CrossPromotion::IsSquareShowing() const {
    return overlays_->IsSquareShowing();
}
Ref<SceneObject> CrossPromotion::Square() const {
    return overlays_->Square();
}
bool CrossPromotion::IsInterstitialShowing() const {
    return overlays_->IsInterstitialShowing();
}
Ref<Button> CrossPromotion::InterstitialCloseButton() const {
    return overlays_->InterstitialCloseButton();
}
bool CrossPromotion::IsGdprShowing() const {
    return overlays_->IsGdprShowing();
}
Ref<Button> CrossPromotion::GdprAcceptButton() const {
    return overlays_->GdprAcceptButton();
}
int CrossPromotion::GdprAcceptedCount() const {
    return overlays_->GdprAcceptedCount();
}

}  // namespace Engine::Pivra
