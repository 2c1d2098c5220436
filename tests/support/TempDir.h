#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace TestSupport {

// A fresh scratch directory for one test, removed with everything in it when the object dies.
// Created under $FIGHTER_TEST_TMP (set by ctest; created if missing) or, without it, under the
// system temporary directory. A failure to create it fails the current test.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "fighter");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path_ / child;
    }

    // Plain file helpers for fixtures, deliberately independent of the engine's own file code.
    // Any path works, inside the directory or not.
    static void WriteFile(const std::filesystem::path& path, std::string_view bytes);
    // The whole file; "" when it cannot be opened.
    static std::string ReadFile(const std::filesystem::path& path);
    // A file of `bytes` bytes that starts with `head` and is sparse after it: huge on paper,
    // instant to make, no disk used.
    static void WriteSparseFile(const std::filesystem::path& path, std::string_view head,
                                std::uintmax_t bytes);

private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
