// The levels and worlds: any bytes as levels/levels.json, against the shipped fight content.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "content/scene/FightData.h"
#include "content/scene/FightDataLoader.h"
#include "content/scene/FighterParts.h"
#include "content/scene/LevelContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"

// Loads the bytes as a levels file against fight content that is read once and shared by all
// inputs. The application and the fight data persist between calls, while the registry, parts and
// result are made anew for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The worlds' icons come from the running interface.
    static Engine::Application app;
    // Declared before `fight`, whose loader fills it; statics are destroyed in reverse order, so
    // it also outlives that data.
    static Engine::AssetRegistry fightAssets;
    static const Content::FightData fight = [] {
        const Engine::LogCapture quiet;
        return Content::FightDataLoader::Load(std::filesystem::path(FIGHTER_CONTENT_DIR) / "fight",
                                              fightAssets, {}, {});
    }();
    const Engine::LogCapture quiet;
    const std::filesystem::path file = Fuzz::ScratchDirectory() / "levels.json";
    Fuzz::WriteInput(file, data, size);
    // A fresh registry keeps one input's assets from reaching the next.
    Engine::AssetRegistry registry;
    const Content::FighterParts parts;
    Content::LevelContentLoader::Result result;
    Content::LevelContentLoader::Load(file, registry, fight, parts, result);
    return 0;
}
