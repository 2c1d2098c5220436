#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/DataDirectory.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace PlatformTest {

// An engine on the manual clock with its own scratch data directory.
class ScratchPlatformTest : public Testing::EngineTest {
protected:
    void SetUp() override { Engine::DataDirectory::Set(dir.Path()); }
    void TearDown() override { Engine::DataDirectory::Reset(); }

    TestSupport::TempDir dir{"platform"};
};

// Every line of a JSON-lines file, parsed; a line that does not parse fails the test.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream text(TestSupport::TempDir::ReadFile(path));
    std::string line;
    while (std::getline(text, line)) {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
        lines.push_back(parsed);
    }
    return lines;
}

}  // namespace PlatformTest
