#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "zandortools/Shop/IRenderTexture.h"
#include "zandortools/Shop/TypedUIItem.h"

namespace Engine {
class RawImage;
}

namespace ZandorTools::Shop {

// Shows the item's rendered picture on every raw image of `images` (set once, at Init: the
// picture is a render texture whose pixels change under it).
class UIRenderTexture : public TypedUIItem<IRenderTexture> {
public:
    std::vector<Engine::Ref<Engine::RawImage>> images;

protected:
    using TypedUIItem<IRenderTexture>::Init;
    void Init(IRenderTexture& target) override;
};

}  // namespace ZandorTools::Shop
