/*
 * Saves, loads and deletes a save-data object whose file location sits in its own saveConfig, then
 * checks the bytes on disk and the score in memory. The fixture points the data directory at a
 * scratch folder for the test, so the relative folder "editor" ends up under dir.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/zandortools/Core/Save/SaveTestFixture.h"
#include "zandortools/Core/Save/ScriptableSaveData.h"

namespace {

using ZandorTools::Core::Save::FileConfiguration;
using ZandorTools::Core::Save::ScriptableSaveData;

class ScriptableSaveDataTest : public SaveTest::ScratchDataDirTest {
protected:
    static ScriptableSaveData Editor() {
        ScriptableSaveData data;  // an editor asset: its own config, none set at creation
        data.saveConfig.directory = "editor";
        data.saveConfig.fileName = "scores";
        data.saveConfig.fileExtension = "json";
        return data;
    }
};

TEST_F(ScriptableSaveDataTest, SavesWithItsOwnConfigurationWhichIsAlsoAField) {
    ScriptableSaveData data = Editor();
    data.score = 2.5f;
    ASSERT_TRUE(data.SaveInEditor());
    EXPECT_EQ(data.saveFileConfig()->GetFilePath(), (dir / "editor" / "scores.json").string());
    // Compared byte for byte, so the field order, the mode written as the number 0 and the
    // year-one date of an object whose lastSaveDate was not touched all belong to the expected
    // format.
    EXPECT_EQ(Read(dir / "editor" / "scores.json"),
              R"({"saveConfig":{"directoryMode":0,"directory":"editor","fileName":"scores",)"
              R"("fileExtension":"json"},"lastSaveDate":"0001-01-01T00:00:00Z","score":2.5})");

    // The second object needs the same configuration before loading, because that decides which
    // file is read.
    ScriptableSaveData loaded = Editor();
    EXPECT_TRUE(loaded.LoadInEditor());
    EXPECT_EQ(loaded.score, 2.5f);
}

TEST_F(ScriptableSaveDataTest, MissingFileResetsTheScore) {
    ScriptableSaveData data = Editor();
    // Starts from a non-zero score, so the 0 afterwards shows that the failed load reset it.
    data.score = 9.0f;
    Engine::LogCapture log;
    EXPECT_FALSE(data.LoadInEditor());
    EXPECT_EQ(data.score, 0.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

TEST_F(ScriptableSaveDataTest, DeleteInEditorUsesItsConfiguration) {
    ASSERT_TRUE(Editor().SaveInEditor());
    // A separate object deletes the file, so the configuration alone must lead to it.
    ScriptableSaveData fresh = Editor();
    fresh.DeleteFileInEditor();
    EXPECT_FALSE(std::filesystem::exists(dir / "editor" / "scores.json"));
}

}  // namespace
