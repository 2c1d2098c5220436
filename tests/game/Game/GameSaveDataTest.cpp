/*
 * Checks how a GameSaveData record behaves on disk: first start, write format, round trip, partial
 * file and damaged file. The fixture points the engine's data directory at a temporary folder, so
 * Save and Load run against real files that the tests can also read or plant themselves. Tests
 * that care about messages open a log capture just before Load and compare what was logged with
 * the record's state afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "game/Game/GameSaveData.h"
#include "tests/support/TempDir.h"

namespace {

using Game::GameSaveData;

class GameSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::DataDirectory::Set(dir.Path()); }
    void TearDown() override { Engine::DataDirectory::Reset(); }

    // Tests build records from kSaveName and look for the result here, so this file name must stay
    // in step with that constant.
    std::filesystem::path File() const { return dir / "GameSave.save"; }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder exists for
    // as long as the data directory points to it. GoogleTest makes a new fixture for each test, so
    // no save carries over.
    TestSupport::TempDir dir{"gamesave"};
};

// Compared character for character, so key order, the lack of spaces and 0.0 for the
// floating-point time all count. A new saved field has to be added here at its place in the order.
constexpr const char* kFreshJson =
    R"({"level":0,"purchasedStyle":[],"fightingStyles":[],"powerUps":[],"casino":false,)"
    R"("currency":0,"shopHatsCurrencyPurchaseCount":0,"shopShirtsCurrencyPurchaseCount":0,)"
    R"("shopPantsCurrencyPurchaseCount":0,"shopGlovesCurrencyPurchaseCount":0,)"
    R"("shopBeltsCurrencyPurchaseCount":0,"shopShoesCurrencyPurchaseCount":0,)"
    R"("appClosedTime":0.0,"mute":false,"haptics":true})";

// Shared by the two tests where Load fails. EXPECT rather than ASSERT lets one run list each field
// that differs. Note that haptics starts out true, unlike the other flags.
void ExpectFresh(const GameSaveData& save) {
    EXPECT_EQ(save.level, 0);
    EXPECT_TRUE(save.purchasedStyle.empty());
    EXPECT_TRUE(save.fightingStyles.empty());
    EXPECT_TRUE(save.powerUps.empty());
    EXPECT_FALSE(save.casino);
    EXPECT_EQ(save.currency, 0);
    EXPECT_EQ(save.shopHatsCurrencyPurchaseCount, 0);
    EXPECT_EQ(save.shopShirtsCurrencyPurchaseCount, 0);
    EXPECT_EQ(save.shopPantsCurrencyPurchaseCount, 0);
    EXPECT_EQ(save.shopGlovesCurrencyPurchaseCount, 0);
    EXPECT_EQ(save.shopBeltsCurrencyPurchaseCount, 0);
    EXPECT_EQ(save.shopShoesCurrencyPurchaseCount, 0);
    EXPECT_EQ(save.appClosedTime, 0.0);
    EXPECT_FALSE(save.mute);
    EXPECT_TRUE(save.haptics);
}

TEST_F(GameSaveDataTest, FirstStartWarnsOnceNamingThePathAndKeepsFreshValues) {
    GameSaveData save = GameSaveData::Create(GameSaveData::kSaveName);
    Engine::LogCapture log;
    EXPECT_FALSE(save.Load());
    // The whole list is compared, so a second entry or another level would fail as well as a wrong
    // text.
    EXPECT_EQ(log.Entries(),
              (std::vector<Engine::LogEntry>{
                  {Engine::LogLevel::Warning, "[Save] Error, can not load from path " +
                                                  File().string() + ", file does not exist"}}));
    ExpectFresh(save);
    // A failed load must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(GameSaveDataTest, FreshRecordIsWrittenAsCompactJsonInFieldOrder) {
    GameSaveData save = GameSaveData::Create(GameSaveData::kSaveName);
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(TestSupport::TempDir::ReadFile(File()), kFreshJson);
}

TEST_F(GameSaveDataTest, ProgressRoundTrips) {
    GameSaveData save = GameSaveData::Create(GameSaveData::kSaveName);
    save.level = 41;
    save.purchasedStyle = {2, 5};
    save.fightingStyles = {0, 1, 2, 5};
    // The repeated 3 and the unsorted order are deliberate: the list has to come back as it was,
    // neither deduplicated nor sorted.
    save.powerUps = {3, 3, 0};
    save.casino = true;
    save.currency = 12345;
    save.shopHatsCurrencyPurchaseCount = 1;
    save.shopShirtsCurrencyPurchaseCount = 2;
    save.shopPantsCurrencyPurchaseCount = 3;
    save.shopGlovesCurrencyPurchaseCount = 4;
    save.shopBeltsCurrencyPurchaseCount = 5;
    save.shopShoesCurrencyPurchaseCount = 6;
    save.appClosedTime = 63868012345.678901;  // seconds since year 1, as the game writes it
    save.mute = true;
    save.haptics = false;
    ASSERT_TRUE(save.Save());

    GameSaveData loaded = GameSaveData::Create(GameSaveData::kSaveName);
    Engine::LogCapture log;
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(loaded.level, 41);
    EXPECT_EQ(loaded.purchasedStyle, save.purchasedStyle);
    EXPECT_EQ(loaded.fightingStyles, save.fightingStyles);
    EXPECT_EQ(loaded.powerUps, save.powerUps);
    EXPECT_TRUE(loaded.casino);
    EXPECT_EQ(loaded.currency, 12345);
    EXPECT_EQ(loaded.shopHatsCurrencyPurchaseCount, 1);
    EXPECT_EQ(loaded.shopShoesCurrencyPurchaseCount, 6);
    // Exact comparison on purpose. The value has 17 significant digits, so a writer that rounded
    // to fewer, say six, would lose whole seconds and fail here.
    EXPECT_EQ(loaded.appClosedTime, save.appClosedTime);
    EXPECT_TRUE(loaded.mute);
    EXPECT_FALSE(loaded.haptics);
}

TEST_F(GameSaveDataTest, FileFromAnOlderVersionKeepsDefaultsForNewFields) {
    // Written before the shop counters and the haptics flag existed.
    TestSupport::TempDir::WriteFile(File(), R"({"level":7,"fightingStyles":[0,1],"currency":90})");
    GameSaveData save = GameSaveData::Create(GameSaveData::kSaveName);
    // Absent keys are no error: Load still reports success.
    EXPECT_TRUE(save.Load());
    EXPECT_EQ(save.level, 7);
    EXPECT_EQ(save.fightingStyles, (std::vector<int>{0, 1}));
    EXPECT_EQ(save.currency, 90);
    EXPECT_EQ(save.shopHatsCurrencyPurchaseCount, 0);
    // The telling default: a loader that zeroed absent fields would give false here, while the
    // counter above would look right either way.
    EXPECT_TRUE(save.haptics);
}

TEST_F(GameSaveDataTest, CorruptProgressIsKeptAsideAndTheGameGoesOnFresh) {
    // Cut off inside the array. The level is still legible as 41, yet the record must come out
    // fresh, so values read before the break may not leak into it.
    const std::string corrupt = R"({"level":41,"fightingStyles":[0,1)";
    TestSupport::TempDir::WriteFile(File(), corrupt);
    GameSaveData save = GameSaveData::Create(GameSaveData::kSaveName);
    Engine::LogCapture log;
    EXPECT_FALSE(save.Load());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[Save] Error, fail to load file at " + File().string()));
    ExpectFresh(save);
    save.level = 1;
    ASSERT_TRUE(save.Save());
    // Checked after a new save has gone through, which proves that the fresh progress did not
    // overwrite the damaged bytes.
    EXPECT_EQ(TestSupport::TempDir::ReadFile(File().string() + ".unreadable"), corrupt);
}

}  // namespace
