#pragma once

#include <string>

namespace Engine {

// The identity of this installation for analytics (A/B-test assignment): 32 lowercase hex
// digits, kept in the file "install_id" in the data directory and created there on first
// request, so it stays the same from run to run until the data directory is wiped.
//
// The id is drawn from the operating system's entropy, not from Engine::Random: it must differ
// between installations that use the same seed, and drawing it must not move the game's random
// sequence (which would make a seeded run play differently the first time). A file that does
// not hold a valid id is replaced with a warning; when the file cannot be written, the id lives
// for this run only (the storage layer logs the error). Cached until the data directory changes.
// Main thread only.
class InstallId {
public:
    InstallId() = delete;

    static constexpr const char* kFileName = "install_id";

    static const std::string& Get();
    // True for 32 lowercase hex digits.
    static bool IsValid(const std::string& id);
};

}  // namespace Engine
