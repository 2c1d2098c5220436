/*
 * Checks a boolean layer over the integer key-value store: true is stored as 1, false as 0, and a
 * read gives true for a stored 1 alone. The caller's default counts only while the key is absent.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/zandortools/Core/Save/SaveTestFixture.h"
#include "zandortools/Core/Save/KeyValueStoreX.h"

namespace {

using ZandorTools::Core::Save::KeyValueStoreX;

class KeyValueStoreXTest : public SaveTest::ScratchDataDirTest {};

TEST_F(KeyValueStoreXTest, SetBoolStoresOneOrZero) {
    EXPECT_TRUE(KeyValueStoreX::SetBool("on", true));
    EXPECT_TRUE(KeyValueStoreX::SetBool("off", false));
    // The default of -1 would show through if the key had not been written, so 1 and 0 must be
    // stored values.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("on", -1), 1);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("off", -1), 0);
}

struct GetBoolCase {
    const char* what;
    std::optional<int> stored;  // nothing: the key was never written
    bool plain;                 // GetBool(name)
    bool withDefaultFalse;      // GetBool(name, false)
    bool withDefaultTrue;       // GetBool(name, true)
};

TEST_F(KeyValueStoreXTest, GetBoolIsTrueExactlyForOne) {
    // Only the first row depends on the default. A stored 2 reads as false even when the default
    // is true.
    const GetBoolCase cases[] = {
        {"never written", std::nullopt, false, false, true},
        {"1", 1, true, true, true},
        {"0", 0, false, false, false},
        {"2", 2, false, false, false},
        {"-1", -1, false, false, false},
    };
    for (const GetBoolCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one key, so without this a value from an earlier run of the loop could
        // stand in for an unset one.
        Engine::KeyValueStore::DeleteKey("flag");
        if (c.stored) {
            Engine::KeyValueStore::SetInt("flag", *c.stored);
        }
        EXPECT_EQ(KeyValueStoreX::GetBool("flag"), c.plain);
        EXPECT_EQ(KeyValueStoreX::GetBool("flag", false), c.withDefaultFalse);
        EXPECT_EQ(KeyValueStoreX::GetBool("flag", true), c.withDefaultTrue);
    }
}

TEST_F(KeyValueStoreXTest, RefusedWriteReturnsFalseAndStillReadsBackThisRun) {
    Write(dir / "file", "x");
    // "file" is a regular file, so no directory can be created below it and the write to disk has
    // to fail.
    Engine::DataDirectory::Set(dir / "file" / "data");
    Engine::LogCapture log;  // the store reports the failed write itself
    EXPECT_FALSE(KeyValueStoreX::SetBool("flag", true));
    // The new value is still held in memory, so a false result means "not on disk", not "not set".
    EXPECT_TRUE(KeyValueStoreX::GetBool("flag"));
}

}  // namespace
