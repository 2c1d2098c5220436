/*
 * Produces the two strings that identify a build, a version text and a digest of the content
 * folder. The digest gathers the data files, sorts them and feeds each name and its bytes to one
 * FightStateHash.
 */
#include "app/BuildIdentity.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/FightStateHash.h"

#ifndef FIGHTER_VERSION
// Used when the build does not define the version.
#define FIGHTER_VERSION "unknown"
#endif

namespace App {

std::string BuildIdentity::Program() {
    return std::string("fighter ") + FIGHTER_VERSION;
}

std::string BuildIdentity::ContentDigest(const std::filesystem::path& content) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(content, error), end; !error && it != end;
         it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file(error) && extension != ".cpp" && extension != ".h" &&
            extension != ".txt" && it->path().filename() != ".keep") {
            files.push_back(it->path());
        }
    }
    if (error && files.empty()) {
        return "none";
    }
    // Directory iteration has no fixed order, and the hash depends on the order of its input.
    std::sort(files.begin(), files.end());
    FightStateHash hash;
    for (const std::filesystem::path& file : files) {
        // A relative path with forward slashes keeps the folder's location and the platform's
        // separator out of the digest.
        hash.Add(file.lexically_relative(content).generic_string());
        std::ifstream stream(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)),
                                std::istreambuf_iterator<char>());
        hash.Add(bytes);
    }
    // Holds 16 hex digits and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash.Value());
    return text;
}

}  // namespace App
