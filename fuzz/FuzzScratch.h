#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace Fuzz {

// One scratch folder per fuzzing process (removed at exit), for harnesses whose input reaches
// the program as a file in a folder.
inline const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fighter-fuzz-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::path made(pattern);
        static const struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        } remover{made};
        return made;
    }();
    return directory;
}

// Replaces `path` with exactly the fuzzer's bytes.
inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data,
                       std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Fuzz
