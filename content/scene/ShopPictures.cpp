/*
 * Gives shop items their pictures by position: item i of each of the six lists shares texture i,
 * so the longest list decides how many textures are needed.
 */
#include "content/scene/ShopPictures.h"

#include <algorithm>
#include <string>

#include "engine/camera/RenderTexture.h"
#include "engine/core/AssetRegistry.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"

namespace Content {

namespace {

// Count and Assign both walk the lists through here, which keeps every index in Assign below the
// number of pictures; a new list belongs here.
template <class F>
void ForEachList(const Game::SkinData& skins, F&& visit) {
    for (const auto* list :
         {&skins.hatDataObjects, &skins.shirtsDataObjects, &skins.pantsDataObjects,
          &skins.glovesDataObjects, &skins.beltDataObjects, &skins.shoesDataObjects}) {
        visit(*list);
    }
}

}  // namespace

// Lists of 5, 9 and 7 items give 9; if all are empty, the result is 0.
int ShopPictures::Count(const Game::SkinData& skins) {
    size_t longest = 0;
    ForEachList(skins, [&](const auto& list) { longest = std::max(longest, list.size()); });
    return static_cast<int>(longest);
}

std::vector<Engine::RenderTexture*> ShopPictures::Assign(Game::SkinData& skins,
                                                         Engine::AssetRegistry& registry) {
    std::vector<Engine::RenderTexture*> pictures;
    const int count = Count(skins);
    for (int i = 0; i < count; ++i) {
        const std::string name = "ShopPicture_" + std::to_string(i);
        Engine::RenderTexture* picture = registry.Find<Engine::RenderTexture>(name);
        if (picture == nullptr) {
            picture = &registry.Add(
                std::make_unique<Engine::RenderTexture>(PictureSize, PictureSize, name));
        }
        pictures.push_back(picture);
    }
    ForEachList(skins, [&](const auto& list) {
        // A null entry still takes up its cell, so the items after it keep their own picture
        // numbers.
        for (size_t i = 0; i < list.size(); ++i) {
            if (Game::SkinDataObject* item = list[i]; item != nullptr) {
                item->RenderTexture(pictures[i]);
            }
        }
    });
    return pictures;
}

}  // namespace Content
