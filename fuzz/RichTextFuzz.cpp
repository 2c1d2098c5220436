// Rich text markup: any bytes as a text with tags (names, remote texts, translations).
#include <cstddef>
#include <cstdint>

#include "engine/ui/RichText.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::RichText::Parsed parsed;
    Engine::RichText::Parse(Fuzz::AsText(data, size), true, parsed);
    for (const auto& segment : parsed.segments) {
        (void)parsed.SegmentText(segment);
        (void)parsed.SpriteName(segment);
    }
    return 0;
}
