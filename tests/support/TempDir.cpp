/*
 * Creates a uniquely named scratch directory for a test and deletes it with the object, and offers
 * small file helpers built on C stdio. Failures to create or write are reported as test failures
 * instead of exceptions, so the test carries on after them. An empty path_ marks a directory that
 * was not created.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace TestSupport {

namespace {

std::filesystem::path ScratchRoot() {
    const char* root = std::getenv("FIGHTER_TEST_TMP");
    if (root != nullptr && *root != '\0') {
        // The error is ignored here; if the folder cannot be made, mkdtemp fails below it and
        // reports that.
        std::error_code error;
        std::filesystem::create_directories(root, error);
        return root;
    }
    std::error_code error;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : fallback;
}

}  // namespace

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (ScratchRoot() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy of
    // the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "could not create a scratch directory from " << pattern;
        return;
    }
    path_ = buffer.data();
}

void TempDir::WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ADD_FAILURE() << "could not create " << path;
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        ADD_FAILURE() << "could not write " << path;
    }
    std::fclose(file);
}

std::string TempDir::ReadFile(const std::filesystem::path& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    std::fclose(file);
    return bytes;
}

void TempDir::WriteSparseFile(const std::filesystem::path& path, std::string_view head,
                              std::uintmax_t bytes) {
    WriteFile(path, head);
    std::error_code error;
    // Extending the file leaves the part after head reading as zeros. A size smaller than head
    // would cut it off.
    std::filesystem::resize_file(path, bytes, error);
    if (error) {
        ADD_FAILURE() << "could not grow " << path << ": " << error.message();
    }
}

TempDir::~TempDir() {
    // Nothing was created, so there is nothing to remove.
    if (path_.empty()) {
        return;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace TestSupport
