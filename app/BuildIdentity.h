#pragma once

#include <filesystem>
#include <string>

namespace App {

// What a replay names the build by: the program's version (the project version and the source
// revision it was configured from) and a digest of the authored content's data files, which
// shape the fight as much as the code does.
class BuildIdentity {
public:
    static std::string Program();
    // FNV-1a over the relative names and bytes of every data file (not code) under `content`,
    // in name order; "none" when the folder cannot be read.
    static std::string ContentDigest(const std::filesystem::path& content);
};

}  // namespace App
