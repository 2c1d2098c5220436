#pragma once

#include "zandortools/ItemMaster/IItem.h"

namespace Engine {
struct Sprite;
}

namespace ZandorTools::Shop {

// An item with a sprite of the UI atlas for a picture.
class ISprite : public virtual ItemMaster::IItem {
public:
    // Not owned (sprites belong to their atlas); null when none is set.
    virtual const Engine::Sprite* Sprite() const = 0;
    virtual void Sprite(const Engine::Sprite* value) = 0;

protected:
    ISprite() = default;
    ISprite(const ISprite& other) : IItem(other) {}
};

}  // namespace ZandorTools::Shop
