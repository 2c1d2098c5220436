/*
 * Tests a key-value store that keeps ints, floats and strings in one JSON file in the current data
 * directory. The store is reached through static calls, so its state outlives a single test; the
 * fixture gives each test a fresh directory and makes the store forget what it held. A test sets
 * values or plants raw bytes in the file, calls Reload where memory already holds something, then
 * reads back through the getters. The file's exact text and the captured log are checked next to
 * the returned values, since callers and users depend on both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageTestFiles.h"

namespace {

using Engine::KeyValueStore;
using Engine::LogLevel;
using StorageTest::ReadRaw;
using StorageTest::WriteRaw;

// The paths are worked out from the fixture's own directory and not from the current data
// directory, so they keep naming the same files after a test points the store elsewhere.
class KeyValueStoreTest : public StorageTest::ScratchDataDirTest {
protected:
    std::filesystem::path File() const { return dir / "prefs.json"; }
    std::filesystem::path Aside() const { return dir / "prefs.json.unreadable"; }
};

TEST_F(KeyValueStoreTest, MissingKeysReadAsDefaults) {
    EXPECT_EQ(KeyValueStore::GetInt("none"), 0);
    EXPECT_EQ(KeyValueStore::GetInt("none", 7), 7);
    EXPECT_EQ(KeyValueStore::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(KeyValueStore::GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(KeyValueStore::HasKey("none"));
    // Reading never creates anything.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(KeyValueStoreTest, ValuesAreWrittenThroughAndReadBackAfterReload) {
    // The lowest int and the smallest positive float sit at the ends of their ranges, where a
    // parser that reads the digits before the sign, or rounds tiny numbers to zero, would lose the
    // value.
    ASSERT_TRUE(KeyValueStore::SetInt("coins", std::numeric_limits<int>::min()));
    ASSERT_TRUE(KeyValueStore::SetFloat("volume", 0.1f));
    ASSERT_TRUE(KeyValueStore::SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    // One letter takes two UTF-8 bytes and the quotes need escaping, so both kinds of text pass
    // through the writer.
    ASSERT_TRUE(KeyValueStore::SetString("name", "K\xc3\xa4the \"K\""));
    // Compact, keys sorted, UTF-8 kept as it is, floats in their short form.
    EXPECT_EQ(ReadRaw(File()),
              "{\"coins\":-2147483648,\"name\":\"K\xc3\xa4the \\\"K\\\"\",\"tiny\":1e-45,"
              "\"volume\":0.1}");

    // Without the reload the getters could answer from memory and the parser would not be tested.
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetInt("coins"), std::numeric_limits<int>::min());
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.1f);
    EXPECT_EQ(KeyValueStore::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(KeyValueStore::GetString("name"), "K\xc3\xa4the \"K\"");
}

TEST_F(KeyValueStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    KeyValueStore::SetInt("i", 3);
    KeyValueStore::SetFloat("f", 2.0f);
    KeyValueStore::SetString("s", "4");
    KeyValueStore::Reload();  // also after a round trip through the file
    // The default of -1 differs from each stored value, so a silent conversion, such as 2.0 read
    // as 2 or "4" read as 4, would show.
    EXPECT_EQ(KeyValueStore::GetInt("f", -1), -1);
    EXPECT_EQ(KeyValueStore::GetInt("s", -1), -1);
    EXPECT_EQ(KeyValueStore::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(KeyValueStore::GetString("i", "d"), "d");
    EXPECT_EQ(KeyValueStore::GetFloat("f"), 2.0f);
    // A key changes type when set again.
    KeyValueStore::SetString("i", "now text");
    EXPECT_EQ(KeyValueStore::GetInt("i", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("i"), "now text");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllAreWrittenThrough) {
    KeyValueStore::SetInt("a", 1);
    KeyValueStore::SetInt("b", 2);
    EXPECT_TRUE(KeyValueStore::DeleteKey("a"));
    // Deleting a key that is not there still counts as success: the result tells whether the store
    // is in the wanted state, not whether something was removed.
    EXPECT_TRUE(KeyValueStore::DeleteKey("never there"));
    KeyValueStore::Reload();
    EXPECT_FALSE(KeyValueStore::HasKey("a"));
    EXPECT_TRUE(KeyValueStore::HasKey("b"));
    EXPECT_TRUE(KeyValueStore::DeleteAll());
    KeyValueStore::Reload();
    EXPECT_FALSE(KeyValueStore::HasKey("b"));
    // DeleteAll leaves a file with an empty object rather than removing the file.
    EXPECT_EQ(ReadRaw(File()), "{}");
}

TEST_F(KeyValueStoreTest, FollowsTheDataDirectoryWhenItChanges) {
    KeyValueStore::SetInt("where", 1);
    TestSupport::TempDir other("storage-other");
    const auto missing = other / "not" / "yet";
    Engine::DataDirectory::Set(missing);
    // No Reload comes between the change of directory and this read, so the store has to notice
    // the new directory by itself.
    EXPECT_FALSE(KeyValueStore::HasKey("where"));
    // The first write creates the directory.
    EXPECT_TRUE(KeyValueStore::SetInt("where", 2));
    EXPECT_TRUE(std::filesystem::exists(missing / "prefs.json"));
    Engine::DataDirectory::Set(dir.Path());
    // Going back finds 1 and not 2: the second write went to the other directory only, and nothing
    // cached from there leaks into this one.
    EXPECT_EQ(KeyValueStore::GetInt("where"), 1);
}

TEST_F(KeyValueStoreTest, RefusedWriteLogsKeepsValueInMemoryAndReturnsFalse) {
    WriteRaw(dir / "file", "x");
    // A regular file takes the place of a parent directory, so the data directory cannot be
    // created and the write has to fail, whatever the user's permissions are.
    const auto unusable = dir / "file" / "data";
    Engine::DataDirectory::Set(unusable);
    Engine::LogCapture log;
    EXPECT_FALSE(KeyValueStore::SetInt("coins", 5));
    EXPECT_FALSE(KeyValueStore::SetString("name", "n"));
    // One error for each refused write, and none for pointing the store at an unusable directory.
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
    for (const auto& entry : log.Entries()) {
        EXPECT_NE(entry.message.find(unusable.string()), std::string::npos) << entry.message;
    }
    // False means "not saved", not "not set": the running program goes on with the new value.
    EXPECT_EQ(KeyValueStore::GetInt("coins"), 5);
    EXPECT_EQ(KeyValueStore::GetString("name"), "n");
}

TEST_F(KeyValueStoreTest, UnreadableFileLoadsEmptyAndIsKeptAsideBeforeTheNextWrite) {
    // Three of the cases hold coins with the value 12, so reading the default -1 shows that
    // nothing is salvaged from a damaged file. The bytes of "huge" stay empty because its file is
    // made separately, without building 100 MiB in memory.
    const StorageTest::BadFile cases[] = {
        {"empty", ""},
        {"truncated", R"({"coins":12,"na)"},
        {"not JSON", "coins=12"},
        {"top level array", R"([{"coins":12}])"},
        {"nested 10,000 levels", "{\"coins\":" + StorageTest::DeeplyNested(10000) + "}"},
        {"huge", ""},
    };
    for (const StorageTest::BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const bool huge = std::string(c.name) == "huge";
        if (huge) {
            StorageTest::WriteHuge(File(), 100U * 1024U * 1024U);
        } else {
            WriteRaw(File(), c.bytes);
        }
        KeyValueStore::Reload();
        // The capture starts after Reload and still sees both messages, because the file is read
        // on the first access and not by Reload itself.
        Engine::LogCapture log;
        EXPECT_EQ(KeyValueStore::GetInt("coins", -1), -1);
        ASSERT_EQ(log.Entries().size(), 2U);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // rfind with position 0 matches only at the start of the message. The reason after the
        // prefix differs from case to case and is left open.
        EXPECT_EQ(log.Entries()[0].message.rfind(
                      "[KeyValueStore] Could not read " + File().string() + ": ", 0),
                  0U)
            << log.Entries()[0].message;
        EXPECT_EQ(log.Entries()[1],
                  (Engine::LogEntry{LogLevel::Info, "[KeyValueStore] Kept the unreadable file as " +
                                                        Aside().string()}));

        ASSERT_TRUE(KeyValueStore::SetInt("coins", 3));
        if (huge) {
            // Comparing the size, 104857600 bytes, is enough here and avoids loading the whole
            // file for a byte comparison.
            EXPECT_EQ(std::filesystem::file_size(Aside()), 100U * 1024U * 1024U);
        } else {
            EXPECT_EQ(ReadRaw(Aside()), c.bytes);
        }
        EXPECT_EQ(ReadRaw(File()), R"({"coins":3})");
        // The next case has to begin without a kept file, or its checks could pass on the
        // leftovers of this one.
        std::filesystem::remove(Aside());
    }
}

TEST_F(KeyValueStoreTest, WrongTypedMembersAreDroppedWithAnErrorAndTheFileCopiedAside) {
    const std::string original =
        R"({"ok":1,"list":[1],"flag":true,"obj":{},"nothing":null,"big":3000000000,"f":1.5})";
    // SetUp has already called Reload and nothing has been read since, so the first getter below
    // loads these bytes.
    WriteRaw(File(), original);
    Engine::LogCapture log;
    EXPECT_EQ(KeyValueStore::GetInt("ok"), 1);
    EXPECT_EQ(KeyValueStore::GetFloat("f"), 1.5f);
    // "big" is a whole number but lies above the int maximum of 2147483647, so it is dropped like
    // the members of a wrong type.
    for (const char* key : {"list", "flag", "obj", "nothing", "big"}) {
        EXPECT_FALSE(KeyValueStore::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[KeyValueStore] Key \"") + key +
                                                      "\" in " + File().string() +
                                                      " is not an int, float or string; "
                                                      "ignored"))
            << key;
    }
    // Five errors for five dropped members; "ok" and "f" load without one.
    EXPECT_EQ(log.Count(LogLevel::Error), 5U);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[KeyValueStore] Kept a copy of the file as " + Aside().string()));
    ASSERT_TRUE(KeyValueStore::SetInt("ok", 2));
    // The next write saves just the two surviving keys, so the copy is the one place where the
    // dropped members still exist, byte for byte.
    EXPECT_EQ(ReadRaw(Aside()), original);
    EXPECT_EQ(ReadRaw(File()), R"({"f":1.5,"ok":2})");
}

}  // namespace
