// Authored content as a hostile tester writes it: name lists nested far too deep, numbers that
// would make a fight that never ends, integers beyond the int range.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "content/scene/FightData.h"
#include "content/scene/FightDataLoader.h"
#include "content/scene/FighterParts.h"
#include "content/scene/LevelContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "game/Game/Attack.h"
#include "game/Game/LevelConfig.h"
#include "tests/support/TempDir.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"

namespace {

using Engine::LogLevel;
using TestSupport::TempDir;

// Wraps one attack name in that many lists: Nested(2) gives [["Jab"]].
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + "\"Jab\"" +
           std::string(static_cast<std::size_t>(levels), ']');
}

// Sound files that the cases build on. The style refers to "Jab", so a replacement attacks file
// has to keep an attack of that name.
constexpr const char* kAttacks = R"({"attacks": [{"name": "Jab"}, {"name": "Cross"}]})";
constexpr const char* kStyles = R"({"styles": [{"name": "Boxing", "Attacks": ["Jab"]}],
    "powerups": [], "defaultFightingStyles": ["Boxing"]})";

// One authored file with a far too deep list in it; the other files of the folder stay sound.
struct NestedCase {
    const char* name;
    const char* file;      // the file that holds the nested list
    std::string contents;  // its whole text

    // GoogleTest finds this overload by argument lookup and prints the short name instead of the
    // whole parameter with its huge text.
    friend void PrintTo(const NestedCase& c, std::ostream* out) { *out << c.name; }
};

class DeeplyNestedNameListTest : public ::testing::TestWithParam<NestedCase> {};

// 60,000 levels overflowed the stack in release builds while the warning was built.
TEST_P(DeeplyNestedNameListTest, IsRefusedWithOneLineInsteadOfOverflowingTheStack) {
    const NestedCase& c = GetParam();
    TempDir dir;
    TempDir::WriteFile(dir / "attacks.json", kAttacks);
    TempDir::WriteFile(dir / "styles.json", kStyles);
    TempDir::WriteFile(dir / "levels.json", R"({"levels": [{"id": "L1"}]})");
    // Has to come last: it takes the place of the sound file of the same name written above.
    TempDir::WriteFile(dir / c.file, c.contents);

    // Created before the loaders run, so that their lines are captured.
    Engine::LogCapture log;
    Engine::AssetRegistry registry;
    const Content::FightData fight = Content::FightDataLoader::Load(dir.Path(), registry, {}, {});
    // Both loaders run in every case, so the nested file is read whether it is the styles or the
    // levels; the level loader also needs the fight data loaded before it.
    Content::FighterParts parts;
    Content::LevelContentLoader::Result levels;
    Content::LevelContentLoader::Load(dir / "levels.json", registry, fight, parts, levels);
    // Only the end of the line is compared, which leaves room for whatever precedes the file name.
    const std::string ending = std::string(c.file) + ": nested deeper than 64 levels";
    std::size_t naming = 0;
    for (const std::string& line : log.Messages(LogLevel::Error)) {
        // The length check comes first because the sizes are unsigned: for a line shorter than the
        // ending, the subtraction would wrap to a huge position and compare would throw.
        naming += line.size() >= ending.size() &&
                  line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
    }
    // Exactly one line: none would mean the list went unnoticed, two that it was reported twice.
    EXPECT_EQ(naming, 1U) << ::testing::PrintToString(log.Messages());
}

// 60,000 opening brackets, the five characters of "Jab" with its quotes and 60,000 closing ones:
// 120,005 characters, far beyond the limit of 64 levels.
const std::string kDeep = Nested(60000);

// One case for each place where a list of names is nested: a style's attacks, the default styles,
// a world's levels and an opponent's attacks. The empty first argument leaves the test names
// without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , DeeplyNestedNameListTest,
    ::testing::Values(
        NestedCase{"StyleAttacks", "styles.json",
                   R"({"styles": [{"name": "Boxing", "Attacks": )" + kDeep + "}]}"},
        NestedCase{"DefaultFightingStyles", "styles.json",
                   R"({"styles": [{"name": "Boxing", "Attacks": ["Jab"]}], "powerups": [],
                      "defaultFightingStyles": )" +
                       kDeep + "}"},
        NestedCase{"WorldLevels", "levels.json",
                   R"({"levels": [{"id": "L1"}], "worlds": [{"worldName": "W", "levels": )" +
                       kDeep + "}]}"},
        NestedCase{"OpponentAttacks", "levels.json",
                   R"({"levels": [{"id": "L1", "opponentAttacks": )" + kDeep + "}]}"}),
    [](const ::testing::TestParamInfo<NestedCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique within the suite.
        return std::string(param.param.name);
    });

// A nested entry within the depth limit is shown by its kind, not printed whole.
TEST(HostileContentTest, AnUnknownNameThatIsAListIsShownByItsKind) {
    TempDir dir;
    TempDir::WriteFile(dir / "attacks.json", kAttacks);
    // The 40 lists sit inside four enclosing levels (object, styles, style, Attacks), 44 in all
    // and so under 64: the file is read, and the nested entry is met as an unknown attack name
    // beside the valid "Jab".
    TempDir::WriteFile(dir / "styles.json",
                       R"({"styles": [{"name": "Boxing", "Attacks": ["Jab", )" + Nested(40) +
                           "]}], \"powerups\": []}");
    Engine::LogCapture log;
    Engine::AssetRegistry registry;
    Content::FightDataLoader::Load(dir.Path(), registry, {}, {});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "styles.json style \"Boxing\": unknown attack a list; skipped"))
        << ::testing::PrintToString(log.Messages());
}

// One attack member with an out-of-range number. `value` is JSON text pasted in as it stands, so
// 1e30 reaches the parser as written; `expected` is the bound nearest to it.
struct AttackNumberCase {
    const char* name;
    const char* member;
    const char* value;
    float expected;
    std::string warning;

    friend void PrintTo(const AttackNumberCase& c, std::ostream* out) { *out << c.name; }
};

class AttackNumberTest : public ::testing::TestWithParam<AttackNumberCase> {};

// Checks both halves of the rule: the value that ends up in the attack and the line that reports
// it.
TEST_P(AttackNumberTest, IsClampedIntoItsRangeWithALineNamingIt) {
    const AttackNumberCase& c = GetParam();
    TempDir dir;
    // For the first case this gives {"attacks": [{"name": "Jab", "coolDown": 0}]}.
    TempDir::WriteFile(dir / "attacks.json", std::string(R"({"attacks": [{"name": "Jab", ")") +
                                                 c.member + "\": " + c.value + "}]}");
    TempDir::WriteFile(dir / "styles.json", kStyles);
    Engine::LogCapture log;
    Engine::AssetRegistry registry;
    const Content::FightData data = Content::FightDataLoader::Load(dir.Path(), registry, {}, {});
    // An assertion rather than an expectation, because front() below needs an element.
    ASSERT_EQ(data.attacks.size(), 1U);
    const Game::Attack& attack = *data.attacks.front();
    const std::string member = c.member;
    // Any name other than the first three reads jumpPower, so a case for a further member needs
    // its own branch here.
    const float got = member == "coolDown"        ? attack.coolDown
                      : member == "hMoveDuration" ? attack.hMoveDuration
                      : member == "damageFactor"  ? attack.damageFactor
                                                  : attack.jumpPower;
    EXPECT_FLOAT_EQ(got, c.expected);
    // Compares the whole list of warnings, so the rest of the attack and the styles file must load
    // without one.
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
}

// Three values lie below their range and take its lower bound, such as 0 becoming 0.05; the jump
// lies above and takes the upper bound, 50.
INSTANTIATE_TEST_SUITE_P(
    , AttackNumberTest,
    ::testing::Values(
        AttackNumberCase{"NoCoolDown", "coolDown", "0", 0.05f,
                         "attacks.json attack \"Jab\": member \"coolDown\" 0 is outside "
                         "[0.05,30.0]; using 0.05"},
        AttackNumberCase{"NegativeMoveDuration", "hMoveDuration", "-1", 0.01f,
                         "attacks.json attack \"Jab\": member \"hMoveDuration\" -1 is outside "
                         "[0.01,10.0]; using 0.01"},
        AttackNumberCase{"BlowWithoutDamage", "damageFactor", "0", 0.05f,
                         "attacks.json attack \"Jab\": member \"damageFactor\" 0 is outside "
                         "[0.05,100.0]; using 0.05"},
        AttackNumberCase{"JumpOutOfTheWorld", "jumpPower", "1e30", 50.0f,
                         "attacks.json attack \"Jab\": member \"jumpPower\" 1e+30 is outside "
                         "[0.0,50.0]; using 50.0"}),
    [](const ::testing::TestParamInfo<AttackNumberCase>& param) {
        return std::string(param.param.name);
    });

// One levels file with a single faulty member, and the warning it must cause.
struct LevelCase {
    const char* name;
    std::string levels;  // the whole levels.json
    std::string warning;

    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }
};

class LevelNumberTest : public ::testing::TestWithParam<LevelCase> {
protected:
    // Writes the case's files, loads them and returns the first level. The fight data comes first
    // because the level loader takes it as input.
    const Game::LevelConfig& Load(Engine::LogCapture& log) {
        TempDir::WriteFile(dir / "attacks.json", kAttacks);
        TempDir::WriteFile(dir / "styles.json", kStyles);
        TempDir::WriteFile(dir / "levels.json", GetParam().levels);
        log.Clear();
        fight = Content::FightDataLoader::Load(dir.Path(), registry, {}, {});
        Content::LevelContentLoader::Load(dir / "levels.json", registry, fight, parts, result);
        EXPECT_FALSE(result.configs.empty());
        return *result.configs.front();
    }

    // Members rather than locals of Load, so what the returned config refers to lives until the
    // test ends.
    TempDir dir;
    Engine::AssetRegistry registry;
    Content::FightData fight;
    Content::FighterParts parts;
    Content::LevelContentLoader::Result result;
};

TEST_P(LevelNumberTest, IsCheckedWithALineNamingTheLevelAndTheMember) {
    Engine::LogCapture log;
    const Game::LevelConfig& config = Load(log);
    // Unlike the attack test, this allows other warnings beside the expected one.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning))
        << ::testing::PrintToString(log.Messages());
    // These bounds are checked for every case, whichever member it spoils: damage never negative,
    // health finite, a tutorial only with player attacks, and a button index from 0 to 3.
    EXPECT_GE(config.opponentBaseDamage, 0.0f);
    EXPECT_LE(config.opponentHealth, 1000000.0f);
    EXPECT_TRUE(!config.tuto || !config.playerAttacks.empty());
    EXPECT_GE(config.tutoButtonIndex, 0);
    EXPECT_LT(config.tutoButtonIndex, 4);
}

// Both arguments bring their own leading comma. `members` goes inside the level object, `tail`
// after the levels array: a tail of , "resetIndex": 5 ends the text with ], "resetIndex": 5}.
std::string OneLevel(const std::string& members, const std::string& tail = "") {
    return R"({"levels": [{"id": "L1", "opponentAttacks": ["Jab"])" + members + "}]" + tail + "}";
}

// The integer cases are chosen around 32-bit wrapping. 4294967296 is 2^32 and would wrap to 0, the
// same as the fallback, so only the warning tells the two apart; 4294967299 would wrap to 3, which
// looks like a valid index.
INSTANTIATE_TEST_SUITE_P(
    , LevelNumberTest,
    ::testing::Values(
        LevelCase{"HealingOpponent", OneLevel(R"(, "opponentBaseDamage": -5)"),
                  "levels.json level \"L1\": member \"opponentBaseDamage\" -5 is outside "
                  "[0.0,10000.0]; using 0.0"},
        LevelCase{"EndlessHealth", OneLevel(R"(, "opponentHealth": 1e300)"),
                  "levels.json level \"L1\": member \"opponentHealth\" 1e+300 is outside "
                  "[1.0,1000000.0]; using 1000000.0"},
        LevelCase{"TutorialWithoutAttacks", OneLevel(R"(, "tuto": true, "playerAttacks": [])"),
                  "levels.json level \"L1\": a tutorial with no \"playerAttacks\"; played as a "
                  "normal level"},
        LevelCase{"TutorialButtonBeyondTheIntRange", OneLevel(R"(, "tutoButtonIndex": 4294967296)"),
                  "levels.json level \"L1\": member \"tutoButtonIndex\" 4294967296 does not fit "
                  "an integer; using 0"},
        LevelCase{"ResetIndexBeyondTheIntRange", OneLevel("", R"(, "resetIndex": 1000000000000)"),
                  "levels.json: member \"resetIndex\" 1000000000000 does not fit an integer; "
                  "using 0"},
        LevelCase{"ResetIndexThatWrapsToAValidOne", OneLevel("", R"(, "resetIndex": 4294967299)"),
                  "levels.json: member \"resetIndex\" 4294967299 does not fit an integer; "
                  "using 0"}),
    [](const ::testing::TestParamInfo<LevelCase>& param) { return std::string(param.param.name); });

}  // namespace
