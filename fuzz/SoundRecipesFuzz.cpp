// Sound recipes: any bytes as a sound file of the sounds folder (measured, not synthesised).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"
#include "zandortools/AudioManager/AudioLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    // The sounds are assets of the running Application: one per input, so they go with it.
    Engine::Application app;
    const std::filesystem::path folder = Fuzz::ScratchDirectory() / "sounds";
    std::filesystem::create_directories(folder);
    Fuzz::WriteInput(folder / "Fuzz.json", data, size);
    ZandorTools::AudioManager::AudioLibrary::Load(folder, false);
    return 0;
}
