#include "zandortools/PivraManager/LoadingAdsBackground.h"

#include <utility>

#include "engine/core/SceneObject.h"

namespace ZandorTools::PivraManager::Advertisements {

void LoadingAdsBackground::Activate(std::function<void()> onClose) {
    callback = std::move(onClose);
    Owner().SetActive(true);
}

void LoadingAdsBackground::Deactivate() {
    callback = {};
    Owner().SetActive(false);
}

void LoadingAdsBackground::ButtonClose() {
    // Taken out first: the callback may start another ad, which activates the cover again.
    if (std::function<void()> close = std::exchange(callback, {})) {
        close();
    }
    Deactivate();
}

}  // namespace ZandorTools::PivraManager::Advertisements
