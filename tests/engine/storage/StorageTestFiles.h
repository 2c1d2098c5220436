/*
 * Shared helpers for tests that touch files: raw reads and writes, makers of damaged input, and a
 * fixture that isolates the data directory. Tests derive from the fixture and place files under
 * its directory before the store first reads them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace StorageTest {

inline void WriteRaw(const std::filesystem::path& path, std::string_view bytes) {
    TestSupport::TempDir::WriteFile(path, bytes);
}

inline std::string ReadRaw(const std::filesystem::path& path) {
    return TestSupport::TempDir::ReadFile(path);
}

// The file opens a JSON string and is then extended to the given total size as a sparse file, so a
// huge input costs little disk space.
inline void WriteHuge(const std::filesystem::path& path, std::uintmax_t bytes) {
    TestSupport::TempDir::WriteSparseFile(path, "{\"a\":\"", bytes);
}

// The bad files every reader must survive.
struct BadFile {
    const char* name;
    std::string bytes;
};

// A level count of 2 gives "[[]]": balanced, so depth is the only thing a parser can object to.
inline std::string DeeplyNested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// Every test gets its own data directory; the store forgets whatever it held before.
class ScratchDataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::DataDirectory::Set(dir.Path());
        Engine::KeyValueStore::Reload();
    }
    // The directory is put back before the reload, so the store does not stay tied to a folder
    // that is about to go away.
    void TearDown() override {
        Engine::DataDirectory::Reset();
        Engine::KeyValueStore::Reload();
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the path is valid
    // in both.
    TestSupport::TempDir dir{"storage"};
};

}  // namespace StorageTest
