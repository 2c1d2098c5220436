/*
 * Loads fight content from a folder and checks both the resulting lists and what was logged on the
 * way. The first test reads the shipped folder and demands a silent load; the other two write
 * small JSON files into a scratch folder to show how damaged input is handled. Each test starts
 * its log capture before loading, because the messages are part of the result, and uses a fresh
 * registry so that entries from one test cannot reach another.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scene/FightDataLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "game/Game/Attack.h"
#include "game/Game/FightingStyle.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::LogLevel;

// The two empty arguments leave out the loader's optional lookups, so these tests need no sprite
// atlas.
Content::FightData LoadFrom(const std::filesystem::path& folder, Engine::AssetRegistry& registry) {
    return Content::FightDataLoader::Load(folder, registry, {}, {});
}

TEST(FightDataLoader, TheShippedFightContentIsCompleteAndClean) {
    Engine::LogCapture log;
    Engine::AssetRegistry registry;
    const Content::FightData data =
        LoadFrom(std::filesystem::path(FIGHTER_CONTENT_DIR) / "fight", registry);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Messages());
    // The counts are lower bounds: content may grow without touching this test, but may not shrink
    // below them.
    EXPECT_GE(data.attacks.size(), 32u);
    EXPECT_GE(data.allFightingStyles.size(), 8u);
    EXPECT_GE(data.allPowerups.size(), 4u);
    ASSERT_FALSE(data.defaultFightingStyles.empty());
    for (const Game::FightingStyle* style : data.allFightingStyles) {
        EXPECT_GE(style->Attacks.size(), 1u) << style->Name();
        // Four is also the loader's own limit, so a longer shipped style would already have failed
        // the warning check above.
        EXPECT_LE(style->Attacks.size(), 4u) << style->Name();
        EXPECT_FALSE(style->StyleName.empty()) << style->Name();
    }
    for (const Game::FightingStyle* powerUp : data.allPowerups) {
        EXPECT_TRUE(powerUp->Attacks.empty()) << powerUp->Name();
    }
    for (const Game::Attack* attack : data.attacks) {
        EXPECT_EQ(attack->AnimatorTrigger, attack->Name());
        EXPECT_GT(attack->coolDown, 0.0f) << attack->Name();
        // The move cooldown may equal the attack cooldown but not be shorter.
        EXPECT_GE(attack->moveCoolDown, attack->coolDown) << attack->Name();
        EXPECT_GT(attack->hMoveDuration, 0.0f) << attack->Name();
    }
}

TEST(FightDataLoader, BadEntriesAreDroppedOrClampedWithALineEach) {
    TestSupport::TempDir dir;
    // Six entries go in and five come out: the one without "name" is dropped, while A and B stay
    // with a default in place of the bad member. C, D and E exist only to make a style too long.
    TestSupport::TempDir::WriteFile(dir / "attacks.json", R"({"attacks": [
        {"name": "A", "damageFactor": "lots"},
        {"name": "B", "Fx": "SPARKLES"},
        {"AttackName": "nameless"},
        {"name": "C"}, {"name": "D"}, {"name": "E"}]})");
    // "Five" loses E and keeps 4 attacks. "Ghost" loses its only, unknown attack and goes
    // entirely. "Pair" loses just the unknown middle one and keeps 2, so it moves up to index 1.
    TestSupport::TempDir::WriteFile(dir / "styles.json", R"({
        "styles": [
            {"name": "Five", "Attacks": ["A", "B", "C", "D", "E"]},
            {"name": "Ghost", "Attacks": ["Nope"]},
            {"name": "Pair", "Attacks": ["A", "Nope", "B"]}],
        "powerups": [{"name": "Boost", "Attacks": ["A"]}],
        "defaultFightingStyles": ["Missing"]})");
    Engine::LogCapture log;
    Engine::AssetRegistry registry;
    const Content::FightData data = LoadFrom(dir.Path(), registry);

    ASSERT_EQ(data.attacks.size(), 5u);
    EXPECT_FLOAT_EQ(data.attacks[0]->damageFactor, 1.0f);
    EXPECT_EQ(data.attacks[1]->Fx, Game::AttackFx::NONE);
    ASSERT_EQ(data.allFightingStyles.size(), 2u);
    EXPECT_EQ(data.allFightingStyles[0]->Attacks.size(), 4u);
    EXPECT_EQ(data.allFightingStyles[1]->Name(), "Pair");
    EXPECT_EQ(data.allFightingStyles[1]->Attacks.size(), 2u);
    ASSERT_EQ(data.allPowerups.size(), 1u);
    EXPECT_TRUE(data.allPowerups[0]->Attacks.empty());
    ASSERT_EQ(data.defaultFightingStyles.size(), 1u);
    // The only default named is unknown, so the list falls back to the first surviving style
    // instead of staying empty.
    EXPECT_EQ(data.defaultFightingStyles[0]->Name(), "Five");
    for (const char* expected :
         {"attacks.json attack \"A\": member \"damageFactor\" is not a finite number; using the "
          "default",
          "attacks.json attack \"B\": unknown effect \"SPARKLES\"; using NONE",
          "styles.json style \"Five\": more than 4 attacks; \"E\" dropped",
          "Fight content: styles.json style \"Ghost\" has no attacks; dropped",
          "Fight content: styles.json power-up \"Boost\" lists attacks; they are ignored"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, expected)) << expected;
    }
}

TEST(FightDataLoader, MissingOrMalformedFilesGiveEmptyListsAndAnError) {
    TestSupport::TempDir dir;
    TestSupport::TempDir::WriteFile(dir / "styles.json", "{ not json");
    Engine::LogCapture log;
    Engine::AssetRegistry registry;
    const Content::FightData data = LoadFrom(dir.Path(), registry);
    EXPECT_TRUE(data.attacks.empty());
    EXPECT_TRUE(data.allFightingStyles.empty());
    EXPECT_TRUE(data.defaultFightingStyles.empty());
    // One error is for the absent attacks.json and one for the malformed styles.json; neither file
    // hides the other's error.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(registry.Count(), 0u);
}

}  // namespace
