/*
 * Provides a 32-digit hex id that outlives the process by being kept in a file. Get serves a
 * static cache and calls LoadOrCreate when that is empty or the data directory's generation has
 * moved. LoadOrCreate accepts the file's trimmed text if IsValid agrees, and otherwise generates
 * an id and tries to write it back.
 */
#include "engine/platform/InstallId.h"

#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"

namespace Engine {

namespace {

struct Cache {
    std::string id;
    std::uint64_t generation = 0;
};

std::string Generate() {
    std::random_device entropy;
    const auto draw64 = [&entropy] {
        // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
        return (static_cast<std::uint64_t>(entropy()) << 32U) ^ entropy();
    };
    RandomSource source;
    source.Seed(draw64(), draw64());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = source.NextUInt32();
        for (int digit = 0; digit < 8; ++digit) {
            // Digits come out lowest four bits first: the word 0x12345678 gives "87654321".
            id += kHex[bits & 0xFU];
            bits >>= 4U;
        }
    }
    return id;
}

// The file is written with a trailing newline, while IsValid wants exactly 32 characters. Leading
// blanks stay and make the id invalid.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::string LoadOrCreate() {
    const std::filesystem::path path = DataDirectory::Path() / InstallId::kFileName;
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(path, 1024);
    if (read.status == AtomicFile::ReadStatus::Ok) {
        std::string id = Trimmed(std::move(read.bytes));
        if (InstallId::IsValid(id)) {
            return id;
        }
        Log::Warning("[Analytics] " + path.string() + " does not hold an install id; a new one " +
                     "is made");
    } else if (read.status != AtomicFile::ReadStatus::Missing) {
        Log::Warning("[Analytics] Could not read " + path.string() + " (" + read.error +
                     "); a new install id is made");
    }
    // Reached for a missing, unreadable or invalid file. A failed write still returns the id,
    // which Get then caches.
    std::string id = Generate();
    if (DataDirectory::EnsureExists()) {
        AtomicFile::WriteAtomically(path, id + "\n");
    }
    return id;
}

}  // namespace

const std::string& InstallId::Get() {
    static Cache cache;
    if (cache.id.empty() || cache.generation != DataDirectory::Generation()) {
        cache.generation = DataDirectory::Generation();
        cache.id = LoadOrCreate();
    }
    return cache.id;
}

bool InstallId::IsValid(const std::string& id) {
    if (id.size() != 32) {
        return false;
    }
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
