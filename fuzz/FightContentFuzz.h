#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "content/scene/FightDataLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"

namespace Fuzz {

// Loads the fight content from a folder holding the shipped copy of one file and the fuzzer's
// bytes as the other (`fuzzed`: "attacks.json" or "styles.json").
inline void LoadFightContent(const char* fuzzed, const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    const std::filesystem::path folder = ScratchDirectory() / "fight";
    static const bool copied = [&folder] {
        std::filesystem::create_directories(folder);
        for (const char* name : {"attacks.json", "styles.json"}) {
            std::filesystem::copy_file(std::filesystem::path(FIGHTER_CONTENT_DIR) / "fight" / name,
                                       folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return true;
    }();
    (void)copied;
    WriteInput(folder / fuzzed, data, size);
    Engine::AssetRegistry registry;
    Content::FightDataLoader::Load(folder, registry, {}, {});
    // The shipped copy back for the next input.
    std::filesystem::copy_file(std::filesystem::path(FIGHTER_CONTENT_DIR) / "fight" / fuzzed,
                               folder / fuzzed, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace Fuzz
