#pragma once

#include "engine/core/Component.h"

namespace ZandorTools::Currency {

// A pickup in the world worth `value` coins: Collect() hands it to CurrencyManager::Collect at
// the pickup's own world position, then removes the pickup when `destroyOnCollect` is set.
class CurrencyCollectible : public Engine::Component {
public:
    // Coins the pickup is worth. Default 10.
    int value = 10;
    // The pickup's scene object goes once collected. Default true.
    bool destroyOnCollect = true;

    void Collect();
};

}  // namespace ZandorTools::Currency
