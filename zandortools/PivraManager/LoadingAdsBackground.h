#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace ZandorTools::PivraManager::Advertisements {

// The cover shown while an interstitial or rewarded video is on its way: a full-screen object
// with a close button (bound to ButtonClose in the scene), the player's way out when the SDK is
// slow to answer. Lives on its scene object under the Advertisement component.
class LoadingAdsBackground : public Engine::Component {
public:
    // Shows the scene object and keeps `onClose` (may be empty) until it is used or dropped.
    void Activate(std::function<void()> onClose);
    // Hides the scene object and forgets the kept callback.
    void Deactivate();
    // Runs the kept callback, if any, then Deactivate().
    void ButtonClose();

    std::function<void()> callback;
};

}  // namespace ZandorTools::PivraManager::Advertisements
