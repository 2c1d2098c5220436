/*
 * Checks where collected coins are sent and how the manager instance is found. The fixture
 * supplies one panel with its icon at IconPosition. The tests add, switch off or destroy panels
 * and compare the static target queries, in screen pixels and in world space, with the icon that
 * should win. The last test replaces and then removes the manager itself.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/zandortools/Currency/CurrencyTestSupport.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace {

using ZandorTools::Currency::CurrencyManager;

class CurrencyManagerTest : public CurrencyTest::CurrencySceneTest {};

TEST_F(CurrencyManagerTest, CoinsAimAtTheIconOfTheLastActivePanel) {
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), IconPosition);
    Engine::Ref<Engine::Image> second = AddPanel("Second", {100.0f, 200.0f});
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(CurrencyManager::GetCurrencyPanelImage(), second->GetRectTransform());

    // The icon's parent is the holder that carries the CurrencyPanel, so this switches off the
    // whole second panel and the first becomes the target again.
    second->GetTransform().Parent()->Owner().SetActive(false);
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), IconPosition)
        << "an inactive panel is passed over";
    // The second panel is still inactive, so after this no panel is left to aim at.
    Engine::Destroy(icon->GetTransform().Parent()->Owner());
    Frames(1);
    // Capture starts after the destruction frame, so the one warning counted belongs to the two
    // queries below taken together.
    Engine::LogCapture log;
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), glm::vec2(0.0f));
    EXPECT_EQ(CurrencyManager::GetCurrencyPanelImage(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

TEST_F(CurrencyManagerTest, TheWorldTargetLiesUnderTheIconAtTheGivenDistance) {
    auto& camera = Engine::SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    camera.GetTransform().Position({0.0f, 1.0f, -10.0f});
    const glm::vec3 target = CurrencyManager::GetCurrencyAnimationTargetPosition(camera, 10.0f);
    EXPECT_EQ(target, camera.ScreenToWorldPoint(glm::vec3(IconPosition, 10.0f)));
    // Projecting back checks the result independently; the tolerance of 0.05 pixels absorbs float
    // rounding in the round trip.
    const glm::vec3 onScreen = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(onScreen.x, IconPosition.x, 0.05f);
    EXPECT_NEAR(onScreen.y, IconPosition.y, 0.05f);
    EXPECT_EQ(CurrencyManager::CurrencyAnimationTargetPosition(), glm::vec3(0.0f));
}

TEST_F(CurrencyManagerTest, TheInstanceIsFoundAgainAfterTheRecordedOneIsGone) {
    CurrencyManager* first = CurrencyManager::Instance();
    ASSERT_NE(first, nullptr);
    // No frame runs before the next manager is created, so the new one has to take over while this
    // one still waits for destruction.
    Engine::Destroy(first->Owner());
    auto& second = Engine::SceneObject::Create("Other").AddComponent<CurrencyManager>();
    EXPECT_EQ(CurrencyManager::Instance(), &second) << "a newer manager replaces the record";
    Engine::Destroy(second.Owner());
    Frames(1);
    EXPECT_EQ(CurrencyManager::Instance(), nullptr) << "never created on demand";
}

}  // namespace
