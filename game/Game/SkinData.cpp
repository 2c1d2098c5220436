/*
 * Answers queries over the cosmetic lists: by slot, at random, not yet purchased or equipped.
 * `DataObjectsOf` maps a slot to its list for the slot queries, while the purchase query walks the
 * joined copy from `allSkins`. Nothing here changes a skin or a list, and the pointers handed out
 * refer to the shared skin objects.
 */
#include "game/Game/SkinData.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace Game {

namespace {

// The names must stay in the order of the `SkinTypes` values, since the value is the index. A
// negative value becomes a huge unsigned one and ends up as "?".
const char* SlotName(SkinTypes type) {
    static constexpr const char* kNames[] = {"Skin",   "Hat",  "Shirt", "Pants",
                                             "Gloves", "Belt", "Shoes"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kNames) ? kNames[index] : "?";
}

}  // namespace

std::vector<SkinDataObject*> SkinData::allSkins() const {
    std::vector<SkinDataObject*> all;
    // Reserves the combined size so that the inserts below do not reallocate.
    all.reserve(hatDataObjects.size() + shirtsDataObjects.size() + pantsDataObjects.size() +
                glovesDataObjects.size() + beltDataObjects.size() + shoesDataObjects.size());
    for (const auto* list : {&hatDataObjects, &shirtsDataObjects, &pantsDataObjects,
                             &glovesDataObjects, &beltDataObjects, &shoesDataObjects}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    return all;
}

const std::vector<SkinDataObject*>* SkinData::DataObjectsOf(SkinTypes type) const {
    switch (type) {
        case SkinTypes::Hat:
            return &hatDataObjects;
        case SkinTypes::Shirt:
            return &shirtsDataObjects;
        case SkinTypes::Pants:
            return &pantsDataObjects;
        case SkinTypes::Gloves:
            return &glovesDataObjects;
        case SkinTypes::Belt:
            return &beltDataObjects;
        case SkinTypes::Shoes:
            return &shoesDataObjects;
        // `Skin` is listed without a list of its own; it and unknown values both reach the null
        // return below.
        case SkinTypes::Skin:
            break;
    }
    return nullptr;
}

SkinDataObject* SkinData::GetRandomSkinDataObject(SkinTypes type) const {
    const std::vector<SkinDataObject*>* list = DataObjectsOf(type);
    if (list == nullptr) {
        return defaultSkin;
    }
    // Nulls are counted out first so that they do not take a share of the draw.
    int count = 0;
    for (const SkinDataObject* skin : *list) {
        count += skin != nullptr ? 1 : 0;
    }
    if (count == 0) {
        // Drawing from an empty list would index past its end; the plain look is what a slot
        // without skins shows anyway.
        Engine::Log::Warning("SkinData " + Name() + ": no skin in slot " + SlotName(type) +
                             "; using the default skin.");
        return defaultSkin;
    }
    int pick = Engine::Random::Range(0, count);
    for (SkinDataObject* skin : *list) {
        // `pick` counts down on real skins only, because the null test short-circuits. For {A,
        // null, B} and pick 1, A lowers it to 0, null leaves it alone and B is returned.
        if (skin != nullptr && pick-- == 0) {
            return skin;
        }
    }
    return defaultSkin;  // not reached: pick < count
}

// `defaultSkin` and `keySkin` can come up only if they are also in one of the slot lists.
SkinDataObject* SkinData::GetUnpurchasedSkin() const {
    std::vector<SkinDataObject*> unpurchased;
    for (SkinDataObject* skin : allSkins()) {
        if (skin != nullptr && !skin->Purchased()) {
            unpurchased.push_back(skin);
        }
    }
    if (unpurchased.empty()) {
        return nullptr;
    }
    const int pick = Engine::Random::Range(0, static_cast<int>(unpurchased.size()));
    return unpurchased[static_cast<std::size_t>(pick)];
}

// Unlike the random draw, this does not fall back to `defaultSkin`, so callers must handle null.
// If several skins are flagged as equipped, list order decides.
SkinDataObject* SkinData::GetEquippedItem(SkinTypes type) const {
    const std::vector<SkinDataObject*>* list = DataObjectsOf(type);
    if (list == nullptr) {
        return nullptr;
    }
    for (SkinDataObject* skin : *list) {
        if (skin != nullptr && skin->Equipped()) {
            return skin;
        }
    }
    return nullptr;
}

}  // namespace Game
