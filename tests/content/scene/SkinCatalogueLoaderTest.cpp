/*
 * Checks the skin catalogue loader from two sides. One test feeds it a small handwritten JSON text
 * with deliberate mistakes and looks at the data it returns and the warnings it logs; the other
 * loads the game's real catalogue and measures its variety, so an edit to that data alone can make
 * it fail. Both go through the registry the fixture holds, and read items from `skinData` and worn
 * pieces from `garments` in the same result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/scene/SkinCatalogueLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using Game::SkinTypes;

class SkinCatalogueLoaderTest : public Testing::EngineTest {
protected:
    // Goes through a real file because the loader takes a path. The name `skins.json` matters: the
    // warnings expected below quote it.
    Content::SkinCatalogueLoader::Result LoadText(const std::string& text) {
        const auto file = dir / "skins.json";
        TestSupport::TempDir::WriteFile(file, text);
        return Content::SkinCatalogueLoader::Load(file, registry);
    }

    TestSupport::TempDir dir{"skins"};
    Engine::AssetRegistry registry;
};

TEST_F(SkinCatalogueLoaderTest, VideoItemsAreReadAndARepeatedIdIsLeftOutWithAWarning) {
    // Has to exist before the load, since the warnings are logged while the text is read.
    Engine::LogCapture log;
    const auto result = LoadText(R"({"items": [
        {"id": "hat_a", "name": "Hat_A", "skinType": "Hat", "initialCost": 1, "shape": "Box"},
        {"id": "hat_b", "name": "Hat_B", "skinType": "Hat", "purchaseMode": "RV",
         "initialCost": 3, "shape": "Sphere"},
        {"id": "hat_a", "name": "Hat_Copy", "skinType": "Hat", "shape": "Box"},
        {"id": "shirt_a", "name": "Shirt_A", "skinType": "Shirt", "purchaseMode": "Coins",
         "pattern": "gradient", "color": "#ff0000", "patternColor": "#0000ff"},
        {"id": "shirt_b", "name": "Shirt_B", "skinType": "Shirt", "purchaseMode": "RV",
         "initialCost": 0, "pattern": "vstripes", "color": "#00ff00"}
    ]})");
    ASSERT_NE(result.skinData, nullptr);
    const Game::SkinData& skins = *result.skinData;
    // Three hats go in and two come out. This is an ASSERT because the next lines index the second
    // hat.
    ASSERT_EQ(skins.hatDataObjects.size(), 2u);
    EXPECT_EQ(skins.hatDataObjects[1]->PurchaseMode(), ZandorTools::ItemMaster::PurchaseMode::RV);
    EXPECT_EQ(skins.hatDataObjects[1]->InitialCost(), 3);
    // One piece for each hat kept: the repeated `hat_a` leaves no piece behind, and the two shirts
    // add none.
    EXPECT_EQ(result.garments.size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Skins: skins.json: the id \"hat_a\" is used twice; the second skin "
                             "is skipped"));
    ASSERT_EQ(skins.shirtsDataObjects.size(), 2u);
    EXPECT_EQ(skins.shirtsDataObjects[0]->PurchaseMode(),
              ZandorTools::ItemMaster::PurchaseMode::Currency);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "skins.json skin \"Shirt_A\": unknown purchaseMode \"Coins\"; "
                             "Currency"));
    // A video item costs at least one video.
    EXPECT_EQ(skins.shirtsDataObjects[1]->InitialCost(), 1);
    // The gradient runs from the colour at the top to the pattern colour at the bottom.
    const Engine::Texture* gradient = skins.shirtsDataObjects[0]->skinTexture;
    ASSERT_NE(gradient, nullptr);
    const auto pixels = gradient->Pixels();
    // Index of the first byte of the last row, at 4 bytes a pixel: a 64 by 64 texture would give
    // 64 * 63 * 4 = 16128. Only this byte and the very first are compared, which is enough for red
    // against blue.
    const size_t lastRow =
        static_cast<size_t>(gradient->Width()) * static_cast<size_t>(gradient->Height() - 1) * 4;
    EXPECT_NE(pixels[0], pixels[lastRow]);
}

// The shop's catalogue: at least ten items a slot, none looking like another of its slot.
TEST_F(SkinCatalogueLoaderTest, TheGameCatalogueOffersTenDistinctItemsPerSlot) {
    const auto result = Content::SkinCatalogueLoader::Load(
        std::filesystem::path(FIGHTER_CONTENT_DIR) / "skins" / "skins.json", registry);
    ASSERT_NE(result.skinData, nullptr);
    const Game::SkinData& skins = *result.skinData;
    for (SkinTypes slot : {SkinTypes::Hat, SkinTypes::Shirt, SkinTypes::Pants, SkinTypes::Gloves,
                           SkinTypes::Belt, SkinTypes::Shoes}) {
        SCOPED_TRACE(static_cast<int>(slot));
        const std::vector<Game::SkinDataObject*>& items = *skins.DataObjectsOf(slot);
        EXPECT_GE(items.size(), 10u);
        int videoItems = 0;
        std::set<std::string> looks;
        for (const Game::SkinDataObject* item : items) {
            videoItems += item->PurchaseMode() == ZandorTools::ItemMaster::PurchaseMode::RV ? 1 : 0;
            const Engine::Texture* texture =
                item->skinTexture != nullptr ? item->skinTexture : item->blueSkinTexture;
            if (texture != nullptr) {
                // The raw pixel bytes serve as the key, so two items with identical pixels
                // collapse into one entry whatever their names or ids. An item with neither
                // texture adds nothing, which leaves the set short of the item count in a textured
                // slot.
                looks.insert(std::string(texture->Pixels().begin(), texture->Pixels().end()));
            }
        }
        EXPECT_GE(videoItems, 1);
        // These slots are told apart by their pieces' geometry and colour, the others by texture.
        const bool pieces =
            slot == SkinTypes::Hat || slot == SkinTypes::Gloves || slot == SkinTypes::Belt;
        if (pieces) {
            std::set<std::tuple<int, float, float, float, float, float, float>> shapes;
            for (const Content::GarmentPiece& piece : result.garments) {
                if (piece.slot == slot) {
                    shapes.insert({static_cast<int>(piece.shape), piece.size.x, piece.size.y,
                                   piece.size.z, piece.color.r, piece.color.g, piece.color.b});
                }
            }
            // Two pieces equal in shape, size and colour count once, so ten hats with one such
            // pair give 9 and fail. The match also relies on one distinct piece per item.
            EXPECT_EQ(shapes.size(), items.size());
        } else {
            EXPECT_EQ(looks.size(), items.size());
        }
    }
}

}  // namespace
