#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"

namespace Engine::Pivra {

class AdvertisementManager;
class CrossPromotion;

// Owns the running Application's publisher SDK (advertisements and cross-promotion) and drives
// its timers once per frame, in the Input stage after the main-thread callbacks and before the
// UI handles this frame's taps. Created with the first AdvertisementManager::Instance() or
// CrossPromotion::Instance(), destroyed with the Application (its overlays go with the scenes).
class PublisherSdk final : public EngineSystem {
public:
    PublisherSdk();
    ~PublisherSdk() override;

    // After the MainThreadDispatcher (-900), before the UiEventSystem (-500).
    int StageOrder() const override { return -800; }
    void Input() override;

    // The running Application's SDK.
    static PublisherSdk& Current();

    AdvertisementManager& Advertisements();
    CrossPromotion& Promotion();

private:
    std::unique_ptr<AdvertisementManager> advertisements_;
    std::unique_ptr<CrossPromotion> promotion_;
};

}  // namespace Engine::Pivra
