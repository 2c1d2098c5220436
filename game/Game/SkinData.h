#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "game/Game/SkinDataObject.h"
#include "game/Game/SkinTypes.h"

namespace Game {

// Every cosmetic of the game, by slot. The entries are skin assets of the same registry (not
// owned; null entries are skipped by every operation).
//
// Filled by the content: `defaultSkin` (the plain look, used to reset slots), `keySkin` (the look
// of a key carrier) and one list per 3D or texture slot. The lists start empty.
class SkinData : public Engine::Asset {
public:
    using Engine::Asset::Asset;

    SkinDataObject* defaultSkin = nullptr;
    SkinDataObject* keySkin = nullptr;
    std::vector<SkinDataObject*> hatDataObjects;
    std::vector<SkinDataObject*> shirtsDataObjects;
    std::vector<SkinDataObject*> pantsDataObjects;
    std::vector<SkinDataObject*> glovesDataObjects;
    std::vector<SkinDataObject*> beltDataObjects;
    std::vector<SkinDataObject*> shoesDataObjects;

    // A new list: the hat, shirt, pants, gloves, belt and shoes lists, in this order.
    std::vector<SkinDataObject*> allSkins() const;

    // The list of a slot; null for `Skin` (which has no list) and for values outside 1 to 6.
    const std::vector<SkinDataObject*>* DataObjectsOf(SkinTypes type) const;

    // A uniformly random entry of the slot's list (one draw from Engine::Random). `defaultSkin`
    // for `Skin` or a value outside 1 to 6 (no draw), and, with a warning, for a slot whose list
    // holds no skin.
    SkinDataObject* GetRandomSkinDataObject(SkinTypes type) const;

    // A uniformly random skin of allSkins() that is not purchased (one draw from Engine::Random);
    // null, without a draw, when every skin is purchased.
    SkinDataObject* GetUnpurchasedSkin() const;

    // The first entry of the slot's list that is equipped (its stored flag), or null; null for
    // `Skin` and values outside 1 to 6.
    SkinDataObject* GetEquippedItem(SkinTypes type) const;
};

}  // namespace Game
