// Animation content: any bytes as a clip file, and as the animator controller file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimationJson.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"

// Parses the same bytes twice, first as a clip and then as a controller. The clip lookup ignores
// the name it is asked for and gives back the clip from the first parse, or null if that parse
// produced none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    const std::string_view text = Fuzz::AsText(data, size);
    const auto noAsset = [](std::string_view) -> const Engine::Asset* { return nullptr; };
    static const Engine::AnimationClip* const noClip = nullptr;
    const auto clip = Engine::AnimationJson::ParseClip(text, "fuzz.clip.json", noAsset);
    Engine::AnimationJson::ParseController(
        text, "Fighter.controller.json", [&clip](std::string_view) -> const Engine::AnimationClip* {
            return clip ? &*clip : noClip;
        });
    return 0;
}
