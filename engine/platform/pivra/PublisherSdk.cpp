/*
 * Creates the advertisement and cross-promotion objects on first request and ticks whichever
 * exist, advertisements first. Current() reaches the instance through the running Application.
 */
#include "engine/platform/pivra/PublisherSdk.h"

#include "engine/core/Application.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/platform/pivra/CrossPromotion.h"

namespace Engine::Pivra {

PublisherSdk::PublisherSdk() = default;
PublisherSdk::~PublisherSdk() = default;

PublisherSdk& PublisherSdk::Current() {
    return Application::Current().GetSystem<PublisherSdk>();
}

AdvertisementManager& PublisherSdk::Advertisements() {
    if (!advertisements_) {
        advertisements_ = std::make_unique<AdvertisementManager>();
    }
    return *advertisements_;
}

CrossPromotion& PublisherSdk::Promotion() {
    if (!promotion_) {
        promotion_ = std::make_unique<CrossPromotion>();
    }
    return *promotion_;
}

void PublisherSdk::Input() {
    // A null pointer means that half was never asked for; going through Advertisements() here
    // would create it.
    if (advertisements_) {
        advertisements_->Tick();
    }
    if (promotion_) {
        promotion_->Tick();
    }
}

}  // namespace Engine::Pivra
