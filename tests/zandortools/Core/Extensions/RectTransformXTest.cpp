/*
 * Checks that the four edge setters of a stretched rect write separate offset components, so that
 * setting one edge does not disturb another.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Core/Extensions/RectTransformX.h"

namespace {

using ZandorTools::Core::Extensions::RectTransformX;

class RectTransformXTest : public Testing::EngineTest {};

TEST_F(RectTransformXTest, EachEdgeSetsItsOffsetAndLeavesTheOthers) {
    Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas("canvas");
    Engine::RectTransform& rect = Engine::UiFactory::CreateRect("panel", canvas.GetTransform());
    rect.AnchorMin({0, 0});
    rect.AnchorMax({1, 1});
    rect.OffsetMin({0, 0});
    rect.OffsetMax({0, 0});
    RectTransformX::SetLeft(rect, 10);
    RectTransformX::SetRight(rect, 20);
    RectTransformX::SetTop(rect, 30);
    RectTransformX::SetBottom(rect, 40);
    // Left and bottom are stored as given in OffsetMin. Right and top are insets from the far
    // edges, so 20 and 30 appear negated in OffsetMax.
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 40));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-20, -30));
}

}  // namespace
