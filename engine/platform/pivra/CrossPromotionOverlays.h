#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/pivra/HouseAdOverlay.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Engine::Pivra {

// The objects behind CrossPromotion: the promo square (a child of the rectangle it is shown in,
// so it moves, hides and dies with it), the full-screen promo and the consent screen.
class CrossPromotionOverlays {
public:
    CrossPromotionOverlays() = default;
    ~CrossPromotionOverlays();
    CrossPromotionOverlays(const CrossPromotionOverlays&) = delete;
    CrossPromotionOverlays& operator=(const CrossPromotionOverlays&) = delete;

    void RequestSquare() { squareRequested_ = true; }
    bool IsSquareRequested() const { return squareRequested_; }
    void ShowSquare(const RectTransform& area);
    void HideSquare();
    bool IsSquareShowing() const { return square_.IsAlive(); }
    Ref<SceneObject> Square() const { return square_; }

    void ShowInterstitial();
    bool IsInterstitialShowing() const { return interstitial_.IsOpen(); }
    Ref<Button> InterstitialCloseButton() const { return interstitial_.GetButton(); }

    void ShowGdpr();
    bool IsGdprShowing() const { return gdpr_.IsOpen(); }
    Ref<Button> GdprAcceptButton() const { return gdpr_.GetButton(); }
    int GdprAcceptedCount() const { return gdprAccepted_; }

    // Keeps the square square while its rectangle changes size.
    void Tick();

private:
    void FitSquare();

    bool squareRequested_ = false;
    Ref<SceneObject> square_;
    Ref<RectTransform> squareRect_;
    HouseAdOverlay interstitial_;
    HouseAdOverlay gdpr_;
    int gdprAccepted_ = 0;
};

}  // namespace Engine::Pivra
