/*
 * Checks how the data directory is chosen: an explicitly set path first, then FIGHTER_DATA_DIR,
 * XDG_DATA_HOME and HOME, and last a relative default. The choice rests on process-wide state, so
 * the fixture saves the three variables before a test, then restores them and resets the engine's
 * setting after it. Tests change variables through Put and then ask for Path; creating the
 * directory is a separate step.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "tests/support/TempDir.h"

namespace {

// saved_ runs parallel to this list by index, so its length must change together with this one.
constexpr std::array<const char*, 3> kVariables = {"FIGHTER_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the variables the resolution reads and puts them back afterwards.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = std::getenv(kVariables[i]);
            // An optional keeps an unset variable apart from an empty one. The text is copied
            // because the pointer from getenv may not survive a later setenv.
            saved_[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            Put(kVariables[i], saved_[i]);
        }
        Engine::DataDirectory::Reset();
    }

    static void Put(const char* name, const std::optional<std::string>& value) {
        // No value removes the variable, while an empty string sets it to empty; the table below
        // needs both.
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::array<std::optional<std::string>, 3> saved_;
};

struct ResolutionCase {
    const char* what;
    std::optional<std::string> explicitDir, fighterDataDir, xdgDataHome, home;
    std::string expected;
};

TEST_F(DataDirectoryTest, ResolvesInOrderExplicitThenEnvironment) {
    // FIGHTER_DATA_DIR is used as it stands, XDG_DATA_HOME gets "/fighter" appended and HOME gets
    // "/.local/share/fighter".
    const ResolutionCase cases[] = {
        {"explicit wins", "/explicit", "/env", "/xdg", "/home/u", "/explicit"},
        {"FIGHTER_DATA_DIR next", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"empty FIGHTER_DATA_DIR is unset", std::nullopt, "", "/xdg", "/home/u", "/xdg/fighter"},
        {"XDG_DATA_HOME next", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/fighter"},
        {"relative XDG_DATA_HOME ignored", std::nullopt, std::nullopt, "rel", "/home/u",
         "/home/u/.local/share/fighter"},
        {"HOME last", std::nullopt, std::nullopt, std::nullopt, "/home/u",
         "/home/u/.local/share/fighter"},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "fighter-data"},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Put("FIGHTER_DATA_DIR", c.fighterDataDir);
        Put("XDG_DATA_HOME", c.xdgDataHome);
        Put("HOME", c.home);
        // Without this reset the explicit path of the first row would carry over into the rows
        // after it.
        Engine::DataDirectory::Reset();
        if (c.explicitDir) {
            Engine::DataDirectory::Set(*c.explicitDir);
        }
        EXPECT_EQ(Engine::DataDirectory::Path().string(), c.expected);
    }
}

TEST_F(DataDirectoryTest, SettingEmptyPathReturnsToEnvironment) {
    Put("FIGHTER_DATA_DIR", "/env");
    Engine::DataDirectory::Set("/explicit");
    // Read after the first Set, so the rise checked below must come from clearing the path.
    const auto before = Engine::DataDirectory::Generation();
    Engine::DataDirectory::Set("");
    EXPECT_EQ(Engine::DataDirectory::Path().string(), "/env");
    EXPECT_GT(Engine::DataDirectory::Generation(), before);
}

TEST_F(DataDirectoryTest, CreatedOnlyWhenAskedAndNotOnRead) {
    TestSupport::TempDir scratch("datadir");
    // Two levels are missing, so EnsureExists has to create the parent as well.
    const auto target = scratch / "a" / "b";
    Engine::DataDirectory::Set(target);
    EXPECT_EQ(Engine::DataDirectory::Path(), target);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(Engine::DataDirectory::EnsureExists());
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(DataDirectoryTest, EnsureExistsFailsWhenParentIsAFile) {
    TestSupport::TempDir scratch("datadir");
    // A regular file in the parent's place makes creation fail whatever permissions the user has.
    TestSupport::TempDir::WriteFile(scratch / "file", "x");
    Engine::DataDirectory::Set(scratch / "file" / "data");
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::DataDirectory::EnsureExists());
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    EXPECT_NE(log.Entries()[0].message.find((scratch / "file" / "data").string()),
              std::string::npos);
}

}  // namespace
