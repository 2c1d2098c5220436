#pragma once

#include <cstddef>
#include <filesystem>

namespace Engine {

// A whole file mapped read-only into memory: pages are read in as they are first touched, so a
// large file of which little is used (a font face with tens of thousands of glyphs) costs only
// what is read. Movable, not copyable; the bytes stay valid while the mapping lives.
class MappedFile {
public:
    MappedFile() = default;
    // Maps `path`; Valid() is false (no log) when the file is missing, empty or cannot be mapped.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Valid() const { return data_ != nullptr; }
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    void Release();

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace Engine
