#pragma once

#include "engine/camera/RenderTexture.h"
#include "zandortools/ItemMaster/IItem.h"

namespace ZandorTools::Shop {

// An item with a picture rendered off screen (the shop's item previews draw into it, the shop's
// cells show it).
class IRenderTexture : public virtual ItemMaster::IItem {
public:
    // The picture, or null when none is set. The render texture is an asset owned elsewhere
    // (the asset registry); the item only points at it.
    virtual Engine::RenderTexture* RenderTexture() const = 0;
    virtual void RenderTexture(Engine::RenderTexture* value) = 0;

protected:
    IRenderTexture() = default;
    IRenderTexture(const IRenderTexture& other) : IItem(other) {}
};

}  // namespace ZandorTools::Shop
