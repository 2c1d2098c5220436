#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "zandortools/ItemMaster/IItem.h"
#include "zandortools/Shop/UIItem.h"

namespace ZandorTools::Shop {

// A view for items of one capability T (IPurchasable, IUnlockable, IEquippable, IRenderTexture,
// ISprite): Init(IItem&) keeps the item as a T and calls Init(T&). A cell whose item lacks the
// capability is a content error: it is logged with the cell's name and the view stays empty.
template <class T>
class TypedUIItem : public UIItem {
public:
    // The item seen as T; null before Init or when the item lacks the capability.
    T* item = nullptr;

    void Init(ItemMaster::IItem& any) override {
        item = dynamic_cast<T*>(&any);
        if (item == nullptr) {
            Engine::Log::Error("Shop: the item of cell \"" + Owner().Name() +
                               "\" lacks the capability its view shows");
            return;
        }
        Init(*item);
    }

protected:
    virtual void Init(T& typed) { (void)typed; }
};

}  // namespace ZandorTools::Shop
