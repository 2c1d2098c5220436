// The skin catalogue: any bytes as the skins file.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "content/scene/SkinCatalogueLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"

// Writes the bytes to a scratch file and loads it as a skin catalogue; the file is overwritten by
// each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    const std::filesystem::path file = Fuzz::ScratchDirectory() / "skins.json";
    Fuzz::WriteInput(file, data, size);
    // Local to the call, so assets do not pile up across inputs.
    Engine::AssetRegistry registry;
    Content::SkinCatalogueLoader::Load(file, registry);
    return 0;
}
