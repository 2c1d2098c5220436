#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace SaveTest {

// Points the persistent data directory (and with it the key/value store) at a fresh scratch
// directory for each test.
class ScratchDataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::DataDirectory::Set(dir.Path());
        Engine::KeyValueStore::Reload();
    }
    void TearDown() override {
        Engine::DataDirectory::Reset();
        Engine::KeyValueStore::Reload();
    }

    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        TestSupport::TempDir::WriteFile(path, bytes);
    }
    static std::string Read(const std::filesystem::path& path) {
        return TestSupport::TempDir::ReadFile(path);
    }

    TestSupport::TempDir dir{"save"};
};

inline std::string DeeplyNested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

}  // namespace SaveTest
