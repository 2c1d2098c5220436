#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Engine::Pivra {

class CrossPromotionOverlays;

// The publisher SDK's cross-promotion and privacy consent on the desktop: a small promo square
// shown inside a UI rectangle of the game, a full-screen promo, and the consent screen, all our
// own overlays. One per Application (created by the first Instance(), destroyed with it).
// Main thread only.
class CrossPromotion {
public:
    static CrossPromotion& Instance();

    CrossPromotion();
    ~CrossPromotion();
    CrossPromotion(const CrossPromotion&) = delete;
    CrossPromotion& operator=(const CrossPromotion&) = delete;

    // Prepares the promo square; ShowSquare before it only logs a warning.
    void RequestSquare();
    // Shows the square inside `area` (fitted to its smaller side, centred), following the
    // rectangle while it lives; a second call moves it to the new area.
    void ShowSquare(const Engine::RectTransform& area);
    void HideSquare();
    // A full-screen promo with a close button.
    void ShowInterstitial();
    // The privacy-consent screen with an accept button.
    void ShowGdpr();

    // --- Desktop extras for tests and the headless bot. ---
    bool IsSquareRequested() const;
    bool IsSquareShowing() const;
    Ref<SceneObject> Square() const;
    bool IsInterstitialShowing() const;
    Ref<Button> InterstitialCloseButton() const;
    bool IsGdprShowing() const;
    Ref<Button> GdprAcceptButton() const;
    // Times the player accepted the consent screen.
    int GdprAcceptedCount() const;

private:
    friend class PublisherSdk;
    // Once per frame, by the PublisherSdk system.
    void Tick();

    std::unique_ptr<CrossPromotionOverlays> overlays_;
};

}  // namespace Engine::Pivra
