/*
 * Checks how the currency manager keeps, stores, shows and announces the balance, and where
 * collected coins start and aim. The tests start from the shared scene of one manager and one
 * panel, and act mostly through the manager's static functions. Results are read back from the
 * balance, the key/value store, the panels, the listeners and the captured log. A restart is
 * played by destroying the manager, running a frame and creating another, so what survives must
 * come from the store. Timed counts are driven by fixed frame steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/EngineTest.h"
#include "tests/zandortools/Currency/CurrencyTestSupport.h"
#include "zandortools/Currency/CollectAnimation.h"
#include "zandortools/Currency/CurrencyAmount.h"
#include "zandortools/Currency/CurrencyCollectible.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace {

using ZandorTools::Currency::CurrencyManager;

// Adds nothing to the shared scene; it gives these tests a suite name of their own.
class CurrencyManagerTest : public CurrencyTest::CurrencySceneTest {};

TEST_F(CurrencyManagerTest, CoinsAimAtTheIconOfTheLastActivePanel) {
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), IconPosition);
    // The new panel's layout has to be brought up to date before its icon's screen position is
    // read.
    Engine::Ref<Engine::Image> second = AddPanel("Second", {100.0f, 200.0f});
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(CurrencyManager::GetCurrencyPanelImage(), second->GetRectTransform());

    // The icon's parent is the object that carries the panel component, so this hides the whole
    // panel and not just its picture.
    second->GetTransform().Parent()->Owner().SetActive(false);
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), IconPosition)
        << "an inactive panel is passed over";
    // With the first panel destroyed and the second inactive, no target is left: the position
    // falls back to zero and the image to null.
    Engine::Destroy(icon->GetTransform().Parent()->Owner());
    Frames(1);
    Engine::LogCapture log;
    EXPECT_EQ(CurrencyManager::GetCurrencyAnimationTargetUiPosition(), glm::vec2(0.0f));
    EXPECT_EQ(CurrencyManager::GetCurrencyPanelImage(), nullptr);
    // Both lookups ran under this capture, and together they log a single warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

TEST_F(CurrencyManagerTest, TheWorldTargetLiesUnderTheIconAtTheGivenDistance) {
    auto& camera = Engine::SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    camera.GetTransform().Position({0.0f, 1.0f, -10.0f});
    const glm::vec3 target = CurrencyManager::GetCurrencyAnimationTargetPosition(camera, 10.0f);
    // Exact equality holds because both sides do the same calculation; the way back to the screen
    // below is rounded and gets a tolerance of 0.05 pixels.
    EXPECT_EQ(target, camera.ScreenToWorldPoint(glm::vec3(IconPosition, 10.0f)));
    const glm::vec3 onScreen = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(onScreen.x, IconPosition.x, 0.05f);
    EXPECT_NEAR(onScreen.y, IconPosition.y, 0.05f);
    // Asking for a target does not record it; the recorded position stays at zero until something
    // like Collect sets it.
    EXPECT_EQ(CurrencyManager::CurrencyAnimationTargetPosition(), glm::vec3(0.0f));
}

TEST_F(CurrencyManagerTest, TheInstanceIsFoundAgainAfterTheRecordedOneIsGone) {
    CurrencyManager* first = CurrencyManager::Instance();
    ASSERT_NE(first, nullptr);
    // No frame runs before the second manager is created, so the replacement has to work at once
    // and not only after the destruction has gone through.
    Engine::Destroy(first->Owner());
    auto& second = Engine::SceneObject::Create("Other").AddComponent<CurrencyManager>();
    EXPECT_EQ(CurrencyManager::Instance(), &second) << "a newer manager replaces the record";
    Engine::Destroy(second.Owner());
    Frames(1);
    EXPECT_EQ(CurrencyManager::Instance(), nullptr) << "never created on demand";
}

using ZandorTools::Currency::CollectAnimation;
using ZandorTools::Currency::CurrencyAmount;

enum class Operation { Earn, Spend, InitValue };

// One operation on a known starting balance, with everything expected of it. Only cases that hit
// the cap need to name a warning count.
struct BalanceCase {
    const char* name;
    int start;
    Operation operation;
    int amount;
    int balance;
    // The announcement: none, or true for an earn and false for a spend.
    std::optional<bool> announced;
    size_t warnings = 0;
};

std::string CaseName(const ::testing::TestParamInfo<BalanceCase>& info) {
    return info.param.name;
}

class CurrencyBalanceTest : public CurrencyTest::CurrencySceneTest,
                            public ::testing::WithParamInterface<BalanceCase> {};

// Amounts are taken by magnitude, a spend never goes below 0, the cap holds every balance; the
// new balance is stored and shown at once (not animated), and earns and spends are announced.
TEST_P(CurrencyBalanceTest, TheBalanceChangesIsStoredShownAndAnnounced) {
    const BalanceCase& c = GetParam();
    // Set before the listener and the log capture exist, so that only the operation under test is
    // counted.
    CurrencyManager::InitValue(c.start);
    std::vector<bool> announced;
    manager->AddOnCurrencyUpdatedListener([&](bool earned) { announced.push_back(earned); });
    Engine::LogCapture log;
    switch (c.operation) {
        case Operation::Earn:
            CurrencyManager::Earn(c.amount, false);
            break;
        case Operation::Spend:
            CurrencyManager::Spend(c.amount, false);
            break;
        case Operation::InitValue:
            CurrencyManager::InitValue(c.amount);
            break;
    }
    EXPECT_EQ(CurrencyManager::Value(), c.balance);
    // The default of -1 can never be a real balance, so a key that was not written fails the
    // check.
    EXPECT_EQ(Engine::KeyValueStore::GetInt(CurrencyManager::PlayerPrefKey, -1), c.balance);
    EXPECT_EQ(panels[0]->Value(), c.balance);
    EXPECT_EQ(panels[0]->_text->GetText(), std::to_string(c.balance));
    if (c.announced.has_value()) {
        // A list of exactly one element: announcing the same change twice would fail too.
        EXPECT_EQ(announced, std::vector<bool>{*c.announced});
    } else {
        EXPECT_TRUE(announced.empty());
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings)
        << testing::PrintToString(log.Messages());
}

constexpr int Cap = CurrencyAmount::Max;

// A spend of 50 from 30 would give -20 and ends at 0. Earning 100 at Cap - 10 would pass the cap
// by 90 and is held there with a warning. The magnitude of INT_MIN is 2147483648, one more than an
// int can hold, so it cannot simply be negated as an int.
INSTANTIATE_TEST_SUITE_P(
    Operations, CurrencyBalanceTest,
    ::testing::Values(
        BalanceCase{"EarnOfMinus40Adds40", 10, Operation::Earn, -40, 50, true},
        BalanceCase{"SpendOfMinus40Removes40", 100, Operation::Spend, -40, 60, false},
        BalanceCase{"SpendBeyondTheBalanceEndsAtZero", 30, Operation::Spend, 50, 0, false},
        BalanceCase{"InitValueTakesTheMagnitudeSilently", 5, Operation::InitValue, -7, 7, {}},
        BalanceCase{"EarnBeyondTheCapIsHeldThere", Cap - 10, Operation::Earn, 100, Cap, true, 1},
        BalanceCase{"EarnOfTheSmallestIntIsHeldAtTheCap", 0, Operation::Earn, INT_MIN, Cap, true,
                    1}),
    CaseName);

TEST_F(CurrencyManagerTest, TheStoredBalanceSurvivesARestart) {
    EXPECT_EQ(CurrencyManager::Value(), 0) << "a fresh install";
    CurrencyManager::Earn(25, false);
    // The frame after this lets the old manager go before its successor reads the store.
    Engine::Destroy(manager->Owner());
    Frames(1);
    Engine::SceneObject::Create("Restarted").AddComponent<CurrencyManager>();
    EXPECT_EQ(CurrencyManager::Value(), 25);
}

TEST_F(CurrencyManagerTest, WithoutPersistenceTheStoreIsNeitherReadNorWritten) {
    // The 99 catches both mistakes: a manager that read the store would start at 99 instead of 0,
    // and one that wrote to it would leave another number there.
    Engine::KeyValueStore::SetInt(CurrencyManager::PlayerPrefKey, 99);
    Engine::Destroy(manager->Owner());
    Frames(1);
    Engine::SceneObject& object = Engine::SceneObject::Create("Unsaved");
    // The object stays inactive until the flag is set, so that the manager does not come up with
    // persistence still on.
    object.SetActive(false);
    object.AddComponent<CurrencyManager>().saveCurrencyInPlayerPref = false;
    object.SetActive(true);
    EXPECT_EQ(CurrencyManager::Value(), 0);
    CurrencyManager::Earn(5, false);
    EXPECT_EQ(Engine::KeyValueStore::GetInt(CurrencyManager::PlayerPrefKey), 99);
}

struct StoredCase {
    const char* name;
    int stored;
    int balance;
};

class CurrencyStoredTest : public CurrencyTest::CurrencySceneTest,
                           public ::testing::WithParamInterface<StoredCase> {};

// A store edited by hand or written by another build: repaired, with a line naming the value.
TEST_P(CurrencyStoredTest, AStoredBalanceOutOfRangeIsRepairedWithAWarning) {
    // The bad value goes in before the restart, because the new manager is the one expected to
    // find and repair it.
    Engine::KeyValueStore::SetInt(CurrencyManager::PlayerPrefKey, GetParam().stored);
    Engine::Destroy(manager->Owner());
    Frames(1);
    Engine::LogCapture log;
    Engine::SceneObject::Create("Restarted").AddComponent<CurrencyManager>();
    EXPECT_EQ(CurrencyManager::Value(), GetParam().balance);
    // Must stop the test on failure, since the next check reads the first warning by index.
    ASSERT_GE(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Warning)[0].find(std::to_string(GetParam().stored)),
              std::string::npos);
}

// A negative balance is repaired to its magnitude, -12 to 12, while one beyond the cap is cut down
// to it.
INSTANTIATE_TEST_SUITE_P(Stores, CurrencyStoredTest,
                         ::testing::Values(StoredCase{"Negative", -12, 12},
                                           StoredCase{"BeyondTheCap", 2000000000, Cap}),
                         [](const auto& stored) { return std::string(stored.param.name); });

TEST_F(CurrencyManagerTest, AnAnimatedEarnCountsOnShownPanelsOnlyAndHiddenOnesCatchUp) {
    AddPanel("Hidden", {100.0f, 100.0f});
    Frames(1);
    Engine::SceneObject& hidden = panels[1]->Owner();
    hidden.SetActive(false);
    // The balance changes at once; the 0.25 s only holds back the count on the panel.
    CurrencyManager::Earn(200, true, 0.25f);
    EXPECT_TRUE(panels[0]->IsAnimationRunning());
    EXPECT_FALSE(panels[1]->IsAnimationRunning());
    EXPECT_EQ(panels[0]->Value(), 0) << "the count waits for its delay";
    FrameStep(0.05);
    // Four frames of 0.05 s make 0.2 s, still short of the delay. The sixteen after them bring the
    // total to 1.0 s, enough for the delay and the count.
    Frames(4);
    EXPECT_EQ(panels[0]->Value(), 0);
    Frames(16);
    EXPECT_EQ(panels[0]->Value(), 200);
    EXPECT_EQ(panels[1]->Value(), 0);
    hidden.SetActive(true);
    EXPECT_EQ(panels[1]->Value(), 200) << "shown at once when enabled";
}

// The second earn comes four frames, 0.2 s, after the first. The balance is then 150, and the
// panel must head there without first finishing the count to 100.
TEST_F(CurrencyManagerTest, ASecondAnimatedEarnReplacesTheFirstAndEndsOnTheFinalBalance) {
    std::vector<int> shown;
    panels[0]->AddOnValueUpdatedListener([&] { shown.push_back(panels[0]->Value()); });
    FrameStep(0.05);
    CurrencyManager::Earn(100, true);
    Frames(4);
    CurrencyManager::Earn(50, true);
    Frames(20);
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 150);
    EXPECT_EQ(panels[0]->Value(), 150);
    for (size_t i = 1; i < shown.size(); ++i) {
        // Equal neighbours are allowed, since a count may show the same number twice.
        EXPECT_GE(shown[i], shown[i - 1]) << "the count never runs backwards";
    }
    EXPECT_LE(std::count(shown.begin(), shown.end(), 100), 0) << "the first count never ended";
}

// The smallest emitter that works for these tests: they find it by its component type and read its
// start position. At namespace scope it outlives the manager that is given its address.
const Engine::Template emitterTemplate("Emitter", [](Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<CollectAnimation>().uiAnimation = true;
});
const Engine::Template effectTemplate("Effect", [](Engine::SceneObject&) {});

TEST_F(CurrencyManagerTest, AClaimShowsItsAnimationWhereClaimedAndCountsAfterItsDelay) {
    manager->claimAnimationPrefab = &emitterTemplate;
    std::vector<int> collected;
    manager->didCollectEvent.AddListener([&](int value) { collected.push_back(value); });
    // The event and the balance follow at once, before any frame has run; only the number on the
    // panel waits.
    CurrencyManager::Claim(30, {200.0f, 300.0f});
    const auto* emitter = Engine::FindFirstObjectOfType<CollectAnimation>();
    ASSERT_NE(emitter, nullptr) << "claimed without a collect template";
    EXPECT_EQ(emitter->startAnchoredPosition, glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(collected, std::vector<int>{30});
    EXPECT_EQ(CurrencyManager::Value(), 30);
    FrameStep(0.05);
    Frames(9);
    EXPECT_EQ(panels[0]->Value(), 0) << "0.45 s: the claim's 0.5 s delay runs";
    // Twenty-one frames make 1.05 s in all, by which time both the delay and the count after it
    // are over.
    Frames(12);
    EXPECT_EQ(panels[0]->Value(), 30);
}

TEST_F(CurrencyManagerTest, ACollectStartsItsCoinsOnScreenWhereItHappenedAndAimsThemAtTheIcon) {
    auto& camera = Engine::SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    // Collect is given no camera, so the scene's camera has to be findable by its tag.
    camera.Owner().Tag(Engine::Camera::MainCameraTag);
    camera.GetTransform().Position({0.0f, 1.0f, -10.0f});
    manager->collectFxPrefab = &effectTemplate;
    manager->collectAnimationPrefab = &emitterTemplate;
    const glm::vec3 where{1.0f, 2.0f, 3.0f};
    CurrencyManager::Collect(15, where);

    const auto* emitter = Engine::FindFirstObjectOfType<CollectAnimation>();
    ASSERT_NE(emitter, nullptr);
    const glm::vec3 onScreen = camera.WorldToScreenPoint(where);
    // The pickup's world position is projected to the screen and its depth dropped, since the
    // emitter starts at a flat interface position.
    EXPECT_EQ(emitter->startAnchoredPosition, glm::vec2(onScreen.x, onScreen.y));
    // The depth of the target is the straight distance from camera to pickup. Here the offset is
    // (1, 1, 13), so the distance is the root of 171, about 13.08.
    const float distance = glm::distance(camera.GetTransform().Position(), where);
    EXPECT_EQ(CurrencyManager::CurrencyAnimationTargetPosition(),
              CurrencyManager::GetCurrencyAnimationTargetPosition(camera, distance));
    EXPECT_EQ(CurrencyManager::Value(), 15);
}

}  // namespace

namespace {

using ZandorTools::Currency::CurrencyCollectible;

class CurrencyCollectibleTest : public CurrencyTest::CurrencySceneTest {};

TEST_F(CurrencyCollectibleTest, APickupEarnsItsValueWhereItLiesAndGoesUnlessToldToStay) {
    std::vector<int> collected;
    manager->didCollectEvent.AddListener([&](int value) { collected.push_back(value); });
    // Its value is left alone, so the 10 expected below is the component's default.
    auto& coin = Engine::SceneObject::Create("Coin").AddComponent<CurrencyCollectible>();
    coin.Collect();
    auto& kept = Engine::SceneObject::Create("Kept").AddComponent<CurrencyCollectible>();
    kept.value = 5;
    kept.destroyOnCollect = false;
    kept.Collect();
    // The collected coin needs a frame to disappear before the search by type can show that the
    // kept one remains.
    Frames(1);
    EXPECT_EQ(collected, (std::vector<int>{10, 5}));
    EXPECT_EQ(CurrencyManager::Value(), 15);
    EXPECT_EQ(Engine::FindFirstObjectOfType<CurrencyCollectible>(), &kept);
}

}  // namespace
