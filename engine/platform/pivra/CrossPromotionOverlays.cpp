/*
 * Builds and removes the promo square and two full-screen overlays, the promo and the consent
 * screen. RequestSquare() must come before ShowSquare(), and a tap on the square opens the
 * full-screen promo. Whether something is showing is read from the live objects, so no separate
 * flag has to be kept in step.
 */
#include "engine/platform/pivra/CrossPromotionOverlays.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Engine::Pivra {

CrossPromotionOverlays::~CrossPromotionOverlays() {
    // The square hangs under a rectangle of the game and its click listener holds `this`, so it is
    // removed here. The two overlays close in their own destructors.
    HideSquare();
}

void CrossPromotionOverlays::ShowSquare(const RectTransform& area) {
    if (!squareRequested_) {
        Log::Warning("Cross-promotion: the square was shown before it was requested");
        return;
    }
    // At most one square exists: the old one goes before the new one is built.
    HideSquare();
    Button& button =
        UiFactory::CreateButton("CrossPromoSquare", area.GetTransform(), "More games\nTap to see");
    button.Owner().GetComponent<Image>()->Color(Color(0.95f, 0.70f, 0.15f, 1.0f));
    RectTransform& rect = *button.GetRectTransform();
    // With both anchors on one point, SizeDelta is the full size of the square, which FitSquare()
    // relies on.
    rect.AnchorMin({0.5f, 0.5f});
    rect.AnchorMax({0.5f, 0.5f});
    rect.Pivot({0.5f, 0.5f});
    rect.AnchoredPosition({0.0f, 0.0f});
    button.OnClick().AddListener([this] { ShowInterstitial(); });
    square_ = button.Owner();
    squareRect_ = rect;
    FitSquare();
}

void CrossPromotionOverlays::HideSquare() {
    // Null when there is no square or it already died with its rectangle; then only the references
    // are cleared.
    if (SceneObject* square = square_.Get()) {
        Destroy(*square);
    }
    square_.Reset();
    squareRect_.Reset();
}

void CrossPromotionOverlays::FitSquare() {
    RectTransform* rect = squareRect_.Get();
    if (rect == nullptr) {
        return;
    }
    const RectTransform* area = rect->ParentRectTransform();
    if (area == nullptr) {
        return;
    }
    const glm::vec2 size = area->Size();
    // An area of 300 by 120 gives a side of 120; a negative size gives 0.
    const float side = std::max(std::min(size.x, size.y), 0.0f);
    // Tick() comes through here every frame, so an unchanged size is not written again.
    if (rect->SizeDelta() != glm::vec2(side, side)) {
        rect->SizeDelta({side, side});
    }
}

void CrossPromotionOverlays::Tick() {
    FitSquare();
}

void CrossPromotionOverlays::ShowInterstitial() {
    // A call while the promo is open leaves it as it is.
    if (interstitial_.IsOpen()) {
        return;
    }
    HouseAdLook look;
    look.objectName = "CrossPromoInterstitial";
    look.title = "More games from us";
    look.message = "Enjoying the fights? We make other games too. Have a look some time!";
    look.panelColor = Color(0.90f, 0.45f, 0.10f, 1.0f);
    look.sortingOrder = HouseAdOverlay::AdSortingOrder;
    interstitial_.OpenFullScreen(look);
    if (Button* button = interstitial_.GetButton().Get()) {
        button->OnClick().AddListener([this] { interstitial_.Close(); });
    }
}

void CrossPromotionOverlays::ShowGdpr() {
    if (gdpr_.IsOpen()) {
        return;
    }
    HouseAdLook look;
    look.objectName = "PrivacyConsent";
    look.title = "Your privacy";
    look.message =
        "We use data about how you play to show ads and improve the game. Tap Accept to agree.";
    look.panelColor = Color(0.12f, 0.18f, 0.30f, 1.0f);
    look.buttonLabel = "Accept";
    // Sorted above the promo (1000010 against 1000001), so consent can be answered while a promo
    // is open.
    look.sortingOrder = HouseAdOverlay::SystemSortingOrder;
    gdpr_.OpenFullScreen(look);
    if (Button* button = gdpr_.GetButton().Get()) {
        button->OnClick().AddListener([this] {
            ++gdprAccepted_;
            gdpr_.Close();
        });
    }
}

}  // namespace Engine::Pivra
