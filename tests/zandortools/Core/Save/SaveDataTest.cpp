/*
 * Follows a record between memory and its JSON file. Create attaches a FileConfiguration, Save and
 * Load run the hooks around the file access, and VisitFields supplies the members to write or
 * read. Failures are expected as a false result plus log entries, and a file that cannot be fully
 * read must survive as a ".unreadable" copy before the next save replaces it. Some tests call
 * SaveManager and SerializationManager directly with an explicit path, which needs no
 * configuration. The log captures often begin after the set-up, so that their counts cover just
 * the step being tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/zandortools/Core/Save/SaveTestFixture.h"
#include "zandortools/Core/Save/FileConfiguration.h"
#include "zandortools/Core/Save/SaveData.h"
#include "zandortools/Core/Save/SaveManager.h"
#include "zandortools/Core/Save/SerializationManager.h"

namespace {

using Engine::LogEntry;
using Engine::LogLevel;
using ZandorTools::Core::Save::FileConfiguration;
using ZandorTools::Core::Save::SaveData;
using ZandorTools::Core::Save::SaveManager;
using ZandorTools::Core::Save::SerializationManager;
using Mode = SerializationManager::ExistingFileResolveMode;

// A record that notes every hook call; `calls` is not a field, so it is never saved.
class Progress : public SaveData<Progress> {
public:
    // These starting values also act as the defaults: a member that the file lacks, or holds with
    // the wrong type, keeps what the object already had.
    int level = 0;
    std::vector<int> styles;
    std::string name = "anon";
    bool haptics = true;
    double closed = 0.0;

    std::vector<std::string> calls;

    // Records the call but leaves the fields alone, so the tests can see whether a failed load
    // changed them by itself.
    void ResetData() override { calls.emplace_back("ResetData"); }
    void OnBeforeSave() override { calls.emplace_back("OnBeforeSave"); }
    void OnAfterSave() override { calls.emplace_back("OnAfterSave"); }
    void OnBeforeLoad() override { calls.emplace_back("OnBeforeLoad"); }
    void OnAfterLoad() override { calls.emplace_back("OnAfterLoad"); }

    // Leaves out `calls`, so records with different hook histories can still be equal. `closed` is
    // compared exactly, which requires the file to keep every digit of it.
    bool SameFields(const Progress& other) const {
        return level == other.level && styles == other.styles && name == other.name &&
               haptics == other.haptics && closed == other.closed;
    }

    // The quoted names are the JSON keys, and the order of the calls is the order in the file. A
    // new member belongs here and in SameFields, or the round-trip tests will not notice it.
    template <class V>
    void VisitFields(V& v) {
        v("level", level);
        v("styles", styles);
        v("name", name);
        v("haptics", haptics);
        v("closed", closed);
    }
};

// Each field differs from its starting value, so one that was not saved or not loaded would show
// up in a comparison.
Progress Played() {
    Progress p = Progress::Create("Progress");
    p.level = 12;
    p.styles = {0, 3, 1};
    p.name = "Ren";
    p.haptics = false;
    // The fraction is one eighth, which a double holds exactly at this size but a float would
    // lose.
    p.closed = 63840000000.125;
    return p;
}

const std::vector<std::string> kLoadHooks = {"OnBeforeLoad", "OnAfterLoad"};
// On failure ResetData runs between the other two, and OnAfterLoad still runs, so that hook alone
// does not mean the load succeeded.
const std::vector<std::string> kFailedLoadHooks = {"OnBeforeLoad", "ResetData", "OnAfterLoad"};
const std::vector<std::string> kSaveHooks = {"OnBeforeSave", "OnAfterSave"};

class SaveDataTest : public SaveTest::ScratchDataDirTest {
protected:
    std::string PathOf(const char* name) const { return (dir / name).string(); }
};

TEST_F(SaveDataTest, CreateConfiguresTheFileWithoutTouchingTheDisk) {
    const Progress named = Progress::Create("GameSave");
    // The assertion ends the test if the optional is empty, because the next line dereferences it.
    ASSERT_TRUE(named.saveFileConfig().has_value());
    const FileConfiguration& config = *named.saveFileConfig();
    EXPECT_EQ(config.directoryMode, FileConfiguration::DirectoryMode::RelativeToPersistentDataPath);
    EXPECT_EQ(config.directory, "");
    EXPECT_EQ(config.fileName, "GameSave");
    EXPECT_EQ(config.fileExtension, "save");
    EXPECT_EQ(config.GetFilePath(), PathOf("GameSave.save"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    // Without arguments there is no configuration at all, rather than one filled with defaults.
    EXPECT_FALSE(Progress::Create().saveFileConfig().has_value());

    FileConfiguration custom;
    custom.directoryMode = FileConfiguration::DirectoryMode::FullPath;
    custom.directory = "/somewhere";
    custom.fileName = "x";
    // The extension was not set, so the default "save" is used, and GetFilePath adds the dot.
    EXPECT_EQ(Progress::Create(custom).saveFileConfig()->GetFilePath(), "/somewhere/x.save");
}

TEST_F(SaveDataTest, FileConfigurationJoinsPaths) {
    using DM = FileConfiguration::DirectoryMode;
    struct Case {
        DM mode;
        const char* directory;
        std::string expectedDirectory;
        std::string expectedPath;
    };
    // A relative directory is joined to the data directory, and an empty one adds no trailing
    // separator. A full path is used as it stands.
    const Case cases[] = {
        {DM::RelativeToPersistentDataPath, "", dir.Path().string(), PathOf("mySave.save")},
        {DM::RelativeToPersistentDataPath, "saves/slot1", (dir / "saves/slot1").string(),
         (dir / "saves/slot1/mySave.save").string()},
        {DM::FullPath, "/var/data", "/var/data", "/var/data/mySave.save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        FileConfiguration config;
        config.directoryMode = c.mode;
        config.directory = c.directory;
        EXPECT_EQ(config.fileDirectory(), c.expectedDirectory);
        EXPECT_EQ(config.GetFilePath(), c.expectedPath);
    }
}

TEST_F(SaveDataTest, MissingFileWarnsOnceResetsAndKeepsConstructedValues) {
    Progress p = Progress::Create("Progress");
    Engine::LogCapture log;
    EXPECT_FALSE(p.Load());
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{{LogLevel::Warning, "[Save] Error, can not load from path " +
                                                             PathOf("Progress.save") +
                                                             ", file does not exist"}}));
    EXPECT_EQ(p.calls, kFailedLoadHooks);
    // A newly constructed record is the yardstick: the failed load must not have altered any
    // field.
    EXPECT_TRUE(p.SameFields(Progress{}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(SaveDataTest, SaveWritesCompactFieldsInOrderAndLoadReadsThemBack) {
    Progress saved = Played();
    Engine::LogCapture log;
    ASSERT_TRUE(saved.Save());
    EXPECT_EQ(saved.calls, kSaveHooks);
    // The text has no spaces or line breaks, and the large double is written out in full instead
    // of with an exponent.
    EXPECT_EQ(Read(dir / "Progress.save"),
              R"({"level":12,"styles":[0,3,1],"name":"Ren","haptics":false,)"
              R"("closed":63840000000.125})");

    Progress loaded = Progress::Create("Progress");
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.calls, kLoadHooks);
    EXPECT_TRUE(loaded.SameFields(saved));
    // One capture spans both steps, so neither a good save nor a good load may log anything.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveDataTest, SaveCreatesMissingDirectories) {
    // Neither the data directory nor "slots/a" below it exists yet, so Save has to create four
    // nested levels.
    Engine::DataDirectory::Set(dir / "not" / "there");
    FileConfiguration config;
    config.directory = "slots/a";
    config.fileName = "p";
    Progress p = Progress::Create(config);
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "not/there/slots/a/p.save"));
}

TEST_F(SaveDataTest, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    // "future" is unknown and nested, so the reader must skip the whole value and still find the
    // members after it. "styles", "haptics" and "closed" are absent.
    Write(dir / "Progress.save", R"({"future":{"deep":[1,2]},"level":4,"name":"Old"})");
    Progress p = Progress::Create("Progress");
    Engine::LogCapture log;
    EXPECT_TRUE(p.Load());
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.name, "Old");
    EXPECT_TRUE(p.styles.empty());
    EXPECT_TRUE(p.haptics);
    EXPECT_TRUE(log.Entries().empty());
    // An incomplete file still counts as readable, so no copy is set aside.
    EXPECT_FALSE(std::filesystem::exists(dir / "Progress.save.unreadable"));
}

struct BadFile {
    const char* what;
    std::string bytes;
    // When set, `bytes` is ignored and a 100 MB file is made instead, so that its content need not
    // be held in memory here.
    bool huge = false;
};

TEST_F(SaveDataTest, UnreadableFileIsReportedAndKeptAsideSoTheNextSaveCannotDestroyIt) {
    // Too deep and too large count as unreadable just like broken text, and so does valid JSON
    // whose top level is not an object.
    const BadFile cases[] = {
        {"empty", ""},
        {"truncated", R"({"level":12,"styles":[0,3)"},
        {"not JSON", "level: 12"},
        {"top level array", R"([{"level":12}])"},
        {"nested 10,000 levels", "{\"styles\":" + SaveTest::DeeplyNested(10000) + "}"},
        {"100 MB", "", true},
    };
    const std::string path = PathOf("Progress.save");
    const std::string aside = path + ".unreadable";
    constexpr std::uintmax_t kHuge = 100U * 1024U * 1024U;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.huge) {
            TestSupport::TempDir::WriteSparseFile(path, "{\"name\":\"", kHuge);
        } else {
            // This replaces the good file that the save at the end of the previous case left at
            // the same path.
            Write(path, c.bytes);
        }
        // The record already holds values, so the check below shows that a failed load applies
        // nothing. The truncated file, for instance, must not leave a half-read styles list of 0
        // and 3.
        Progress p = Played();
        Engine::LogCapture log;
        EXPECT_FALSE(p.Load());
        EXPECT_EQ(p.calls, kFailedLoadHooks);
        EXPECT_TRUE(p.SameFields(Played()));
        // The entries are indexed next, so their number is asserted first. The error comes before
        // the note about the kept file.
        ASSERT_EQ(log.Entries().size(), 2U);
        EXPECT_EQ(log.Entries()[0],
                  (LogEntry{LogLevel::Error, "[Save] Error, fail to load file at " + path}));
        EXPECT_EQ(log.Entries()[1].level, LogLevel::Info);
        // rfind with position 0 returns 0 only if the message starts with this text. What follows
        // the bracket is left open.
        EXPECT_EQ(
            log.Entries()[1].message.rfind("[Save] Kept the unreadable file as " + aside + " (", 0),
            0U)
            << log.Entries()[1].message;

        // The next save writes a fresh file and leaves the kept one alone (an older kept copy
        // from the previous case has been replaced).
        ASSERT_TRUE(p.Save());
        // For the huge file only the size is compared, which avoids reading 100 MB back.
        if (c.huge) {
            EXPECT_EQ(std::filesystem::file_size(aside), kHuge);
        } else {
            EXPECT_EQ(Read(aside), c.bytes);
        }
        Progress again = Progress::Create("Progress");
        EXPECT_TRUE(again.Load());
        EXPECT_TRUE(again.SameFields(Played()));
    }
}

TEST_F(SaveDataTest, WrongTypedMembersLoadTheRestAndKeepACopyOfTheFile) {
    const std::string path = PathOf("Progress.save");
    // "level" and "name" have the wrong types, while "styles" and "haptics" are good and differ
    // from the defaults, which shows that they really were loaded.
    const std::string original = R"({"level":"twelve","styles":[1,2],"name":7,"haptics":false})";
    Write(path, original);
    Progress p = Progress::Create("Progress");
    Engine::LogCapture log;
    EXPECT_TRUE(p.Load());
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(p.name, "anon");
    EXPECT_EQ(p.styles, (std::vector<int>{1, 2}));
    EXPECT_FALSE(p.haptics);
    // A partly readable file counts as a success, so ResetData does not run.
    EXPECT_EQ(p.calls, kLoadHooks);
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{
                  {LogLevel::Warning, "[Storage] Member \"level\" of " + path +
                                          " has the wrong type; kept its current value"},
                  {LogLevel::Warning, "[Storage] Member \"name\" of " + path +
                                          " has the wrong type; kept its current value"},
                  {LogLevel::Info, "[Save] Kept a copy of " + path + " as " + path +
                                       ".unreadable (some members could not be read)"}}));
    // Until the next save the original stays where it was.
    EXPECT_EQ(Read(path), original);
    // This save overwrites the original, after which the values that could not be read exist only
    // in the copy.
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Read(path + ".unreadable"), original);
}

TEST_F(SaveDataTest, FailedWriteLogsKeepsTheRecordAndReturnsFalse) {
    Write(dir / "regular", "not a directory");
    // "regular" is a file, so creating a directory below it has to fail.
    Engine::DataDirectory::Set(dir / "regular" / "data");
    Progress p = Played();
    Engine::LogCapture log;
    EXPECT_FALSE(p.Save());
    // Both save hooks run even though the write failed, so OnAfterSave is no proof that the data
    // is on disk.
    EXPECT_EQ(p.calls, kSaveHooks);
    EXPECT_TRUE(p.SameFields(Played()));
    ASSERT_EQ(log.Count(LogLevel::Error), 1U);
    EXPECT_NE(log.Entries()[0].message.find((dir / "regular" / "data").string()),
              std::string::npos);

    // A target the rename cannot replace: the old content stays, the error names the file.
    Engine::DataDirectory::Set(dir.Path());
    // A directory that is not empty cannot be replaced by renaming a file over it, which makes the
    // last step of the write fail.
    std::filesystem::create_directories(dir / "Progress.save" / "inside");
    // Without clearing, the error from the first failure would be counted again and would still be
    // entry 0.
    log.Clear();
    EXPECT_FALSE(p.Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1U);
    // Only the start of the message is compared, since the reason after the colon comes from the
    // system.
    EXPECT_EQ(log.Entries()[0].message.rfind(
                  "[Storage] Could not write " + PathOf("Progress.save") + ": ", 0),
              0U);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Progress.save" / "inside"));
}

TEST_F(SaveDataTest, WithoutConfigurationLoadAndSaveFailWithAnError) {
    Progress p = Progress::Create();
    Engine::LogCapture log;
    EXPECT_FALSE(p.Load());
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
    // Both calls add to the same list: a complete failed load, then a complete save.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"OnBeforeLoad", "ResetData", "OnAfterLoad",
                                                 "OnBeforeSave", "OnAfterSave"}));
}

TEST_F(SaveDataTest, ExistingFileModes) {
    const std::string path = PathOf("slot.save");
    Progress p = Played();
    ASSERT_TRUE(SaveManager<Progress>::Save(p, path, Mode::Ignore));  // no file yet: written

    // The change from 12 to 99 marks the newer data, so reading the file back tells which save
    // reached it.
    p.level = 99;
    Engine::LogCapture log;
    EXPECT_FALSE(SaveManager<Progress>::Save(p, path, Mode::Ignore));
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{
                  {LogLevel::Error, "[Save] Error, can not solve conflict with file path name "}}));
    Progress read;
    ASSERT_TRUE(SaveManager<Progress>::LoadTo(read, path));
    EXPECT_EQ(read.level, 12);

    // The first call finds slot.save taken and writes slot_1.save, and the second finds that taken
    // too and writes slot_2.save. The original still holds level 12 afterwards.
    ASSERT_TRUE(SaveManager<Progress>::Save(p, path, Mode::Increment));
    ASSERT_TRUE(SaveManager<Progress>::Save(p, path, Mode::Increment));
    EXPECT_TRUE(std::filesystem::exists(dir / "slot_1.save"));
    EXPECT_TRUE(std::filesystem::exists(dir / "slot_2.save"));
    ASSERT_TRUE(SaveManager<Progress>::LoadTo(read, path));
    EXPECT_EQ(read.level, 12);

    ASSERT_TRUE(SaveManager<Progress>::Save(p, path, Mode::Replace));
    ASSERT_TRUE(SaveManager<Progress>::LoadTo(read, path));
    EXPECT_EQ(read.level, 99);

    std::string resolved;
    // The result says whether the write may go ahead, and the last argument receives the path to
    // use.
    EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Replace, path, resolved));
    EXPECT_EQ(resolved, path);
    EXPECT_FALSE(SerializationManager::ResolveExistingFile(Mode::Ignore, path, resolved));
    // The number goes in front of the extension. The dot in the directory "b.c" must not be taken
    // for the start of one.
    EXPECT_EQ(SerializationManager::GetIncrementedFilePath("/a/b.c/name.save", 3),
              "/a/b.c/name_3.save");
}

TEST_F(SaveDataTest, DeleteFileRemovesItAndReportsFailuresOnlyInTheLog) {
    Progress p = Played();
    ASSERT_TRUE(p.Save());
    Engine::LogCapture log;
    p.DeleteFile();
    EXPECT_FALSE(std::filesystem::exists(dir / "Progress.save"));
    p.DeleteFile();  // nothing there: nothing to say
    EXPECT_TRUE(log.Entries().empty());

    // A directory with something in it stands where the file should be, so the deletion fails.
    // DeleteFile returns nothing, which leaves the log as the only sign of it.
    std::filesystem::create_directories(dir / "Progress.save" / "inside");
    p.DeleteFile();
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{{LogLevel::Error, "[Save] Error deleting the file at " +
                                                           PathOf("Progress.save")}}));

    // Clears the expected error so that the last check covers just the two calls below.
    log.Clear();
    // The explicit path is used here, not the record's own configuration, which still points at
    // Progress.save.
    ASSERT_TRUE(SaveManager<Progress>::Save(p, PathOf("other.save"), Mode::Replace));
    SaveManager<Progress>::DeleteSaveFile(PathOf("other.save"));
    EXPECT_FALSE(std::filesystem::exists(dir / "other.save"));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
