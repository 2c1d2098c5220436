#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "zandortools/Shop/ISprite.h"
#include "zandortools/Shop/TypedUIItem.h"

namespace Engine {
class Image;
}

namespace ZandorTools::Shop {

// Shows the item's sprite on every image of `images` (set once, at Init).
class UISprite : public TypedUIItem<ISprite> {
public:
    std::vector<Engine::Ref<Engine::Image>> images;

protected:
    using TypedUIItem<ISprite>::Init;
    void Init(ISprite& target) override;
};

}  // namespace ZandorTools::Shop
