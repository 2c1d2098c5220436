/*
 * Passes a pickup's value and position to the currency manager, reading the position before the
 * pickup's object is handed to Destroy.
 */
#include "zandortools/Currency/CurrencyCollectible.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Currency {

void CurrencyCollectible::Collect() {
    CurrencyManager::Collect(value, GetTransform().Position());
    if (destroyOnCollect) {
        Engine::Destroy(Owner());
    }
}

}  // namespace ZandorTools::Currency
